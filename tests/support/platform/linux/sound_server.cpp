/*
 * Runs a private PulseAudio with two null sinks and microphones that are remapped from the monitor
 * of "feed". Sound played into "feed" by speak is thus what the microphones record. The server's
 * home, runtime folder and socket lie in folder_, which is declared before server_ and so outlives
 * the process. Later steps go through pactl and paplay, which find the server by PULSE_SERVER.
 */
#include "support/platform/linux/sound_server.h"

#include <cstdlib>
#include <stdexcept>

#include "base/file.h"
#include "base/text.h"
#include "support/eventually.h"

namespace quenlix::testing {
namespace {

/// Without `norewinds` a null sink holds its first samples back for more than a second.
std::string null_sink(std::string_view name) {
    return fmt::format(
        "--load=module-null-sink sink_name={0} sink_properties=device.description={0} "
        "rate=48000 channels=2 norewinds=1",
        name);
}

}  // namespace

SoundServer::SoundServer()
    : server_({"env", "HOME=" + folder_.path().string(), "XDG_RUNTIME_DIR=" + folder_.path().string(), "pulseaudio",
               "-n", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no", "--log-target=null",
               null_sink("speaker"), null_sink("feed"),
               fmt::format("--load=module-native-protocol-unix auth-anonymous=1 socket={}", folder_ / "socket")}) {
    // Set before the first pactl call, since the child processes inherit it.
    setenv("PULSE_SERVER", fmt::format("unix:{}", folder_ / "socket").c_str(), 1);
    // The socket's existence is not enough: pactl must also print something, which shows that the
    // server answers.
    if (!eventually([&] { return path_exists(folder_ / "socket") && !output_of({"pactl", "info"}).empty(); })) {
        throw std::runtime_error("PulseAudio did not start");
    }
    plug_microphone("Microphone");
    output_of({"pactl", "set-default-source", "Microphone"});
    output_of({"pactl", "set-default-sink", "speaker"});
}

std::string SoundServer::plug_microphone(const std::string& name) {
    // pactl prints the index of the loaded module, which unload-module takes later.
    return std::string(trim(output_of({"pactl", "load-module", "module-remap-source", "master=feed.monitor",
                                       "source_name=" + name, "source_properties=device.description=" + name})));
}

void SoundServer::unplug(const std::string& microphone) {
    output_of({"pactl", "unload-module", microphone});
}

void SoundServer::speak(const fs::path& sound_file) const {
    output_of({"paplay", "--device=feed", sound_file.string()});
}

}  // namespace quenlix::testing

#pragma once

#include "support/places.h"
#include "support/platform/linux/child_process.h"

namespace quenlix::testing {

/// A private PulseAudio server, which $PULSE_SERVER names from now on. All its devices are 48 kHz stereo.
/// The default output is the sink "speaker"; the default microphone, "Microphone", hears the sink "feed".
class SoundServer {
public:
    SoundServer();

    /// Adds another microphone that hears "feed", and returns what `unplug` takes.
    std::string plug_microphone(const std::string& name);
    void unplug(const std::string& microphone);

    /// Returns when the microphones have heard the whole file.
    void speak(const fs::path& sound_file) const;

private:
    TemporaryFolder folder_;
    ChildProcess server_;
};

}  // namespace quenlix::testing

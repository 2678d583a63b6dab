/*
 * Answers the commands about microphones, output devices and feedback sounds. Changes to the
 * microphone pass through change_microphone to the AudioRecordingManager, and device listings
 * through available_devices to the AudioHost. Both run inside audio_task, so an exception from the
 * sound system reaches the pages as an ordinary error. The name "default" is turned into no name
 * before a chosen microphone is passed to the manager.
 */
#include "commands/audio_commands.h"

#include "audio_toolkit/audio/devices.h"
#include "base/file.h"
#include "base/log.h"
#include "feedback/audio_feedback.h"
#include "managers/audio/audio_recording_manager.h"
#include "platform/opener.h"

namespace quenlix {
namespace {

using platform::AudioDirection;

constexpr Logger kLog{"quenlix_lib::commands::audio"};

/// Runs work on the sound system, answering an exception as its failure.
template <typename Work>
std::invoke_result_t<Work> audio_task(const Work& work) try {
    // Work has to return a Result, because the handler below answers with fail().
    return work();
} catch (const std::exception& error) {
    return fail("audio task join failed: {}", error.what());
}

// Takes the setter as a member pointer, so that every microphone change shares one treatment of
// exceptions and one way to attach its failure text.
template <typename Change, typename Value>
Result<void> change_microphone(const CommandContext& context, Change change, Value value, std::string_view failure) {
    // Fetched outside audio_task, so that a missing manager is not reported as a failure of the
    // sound system.
    auto& manager = context.get<AudioRecordingManager>();
    // Capturing by reference is sound because audio_task runs the work before it returns. The
    // value is moved out, so the work can run just once.
    return audio_task([&] { return (manager.*change)(std::move(value)).context(failure); });
}

Result<std::vector<AudioDevice>> available_devices(const CommandContext& context, AudioDirection direction,
                                                   std::string_view failure) {
    const auto& host = context.get<platform::AudioHost>();
    // A failed listing returns here, before the default entry is made, so the pages never get that
    // entry alone in place of an error.
    ASSIGN_OR_RETURN(const auto listing, audio_task([&] { return list_devices(host, direction).context(failure); }));
    // The default entry comes first and is the only one marked as such. Two devices found give
    // three entries, with the indexes "default", "0" and "1".
    std::vector<AudioDevice> devices{{std::string(kDefaultDeviceName), "Default", true}};
    for (std::size_t index = 0; index < listing.size(); ++index) {
        // Counts from the host's listing, not from this vector: the entry at devices[1] has the
        // index "0".
        devices.push_back({std::to_string(index), listing[index].name, false});
    }
    return devices;
}

}  // namespace

std::optional<std::string> stored_device_name(std::string device_name) {
    if (device_name == kDefaultDeviceName) return std::nullopt;
    return device_name;
}

Result<void> update_microphone_mode(const CommandContext& context, bool always_on) {
    return change_microphone(context, &AudioRecordingManager::set_microphone_mode,
                             always_on ? MicrophoneMode::AlwaysOn : MicrophoneMode::OnDemand,
                             "Failed to update microphone mode");
}

Result<bool> get_microphone_mode(const CommandContext& context) {
    // Read from the stored settings, without asking the recording manager.
    return context.settings().get_settings().always_on_microphone;
}

Result<void> set_selected_microphone(const CommandContext& context, std::string device_name) {
    return change_microphone(context, &AudioRecordingManager::set_selected_microphone,
                             stored_device_name(std::move(device_name)), "Failed to update selected device");
}

Result<void> set_selected_channel(const CommandContext& context, std::optional<std::uint16_t> channel) {
    return change_microphone(context, &AudioRecordingManager::set_selected_channel, channel,
                             "Failed to update channel selection");
}

Result<void> change_vad_backend_setting(const CommandContext& context, VadBackend backend) {
    return change_microphone(context, &AudioRecordingManager::set_vad_backend, backend, "Failed to update VAD backend");
}

bool is_recording(const CommandContext& context) {
    return context.get<AudioRecordingManager>().recording_active();
}

Result<std::vector<AudioDevice>> get_available_microphones(const CommandContext& context) {
    return available_devices(context, AudioDirection::Input, "Failed to list audio devices");
}

Result<std::vector<AudioDevice>> get_available_output_devices(const CommandContext& context) {
    return available_devices(context, AudioDirection::Output, "Failed to list output devices");
}

Result<std::uint16_t> get_microphone_channels(const CommandContext& context, std::string device_name) {
    const auto& host = context.get<platform::AudioHost>();
    // The name is passed on as the page sent it, "default" included.
    return audio_task([&] { return microphone_channels(host, device_name); });
}

WindowsMicrophonePermissionStatus get_windows_microphone_permission_status(const CommandContext& /*context*/) {
    return microphone_permission_status(platform::read_microphone_consent());
}

Result<void> open_microphone_privacy_settings(const CommandContext& /*context*/) {
    // Windows opens its Settings app for this scheme, at the page for microphone privacy.
    return platform::open_url("ms-settings:privacy-microphone")
        .context("Failed to open Windows microphone privacy settings");
}

void play_test_sound(const CommandContext& context, std::string sound_type) {
    // Must come before the choice below, which would otherwise play the stop sound for any unknown
    // text. An unknown type is logged and the caller is told nothing.
    if (sound_type != "start" && sound_type != "stop") return kLog.warn("Unknown sound type: {}", sound_type);
    context.get<AudioFeedback>().play_feedback_sound(sound_type == "start" ? SoundKind::Start : SoundKind::Stop);
}

CustomSounds check_custom_sounds(const CommandContext& context) {
    // Looks at the files of the custom theme, whichever theme is selected. The capture is a
    // reference, so the feedback object is fetched once and not copied.
    const auto exists = [&feedback = context.get<AudioFeedback>()](SoundKind kind) {
        return path_exists(feedback.feedback_sound_path(SoundTheme::Custom, kind));
    };
    // The order follows the fields of CustomSounds: start, then stop.
    return {exists(SoundKind::Start), exists(SoundKind::Stop)};
}

void set_model_unload_timeout(const CommandContext& context, ModelUnloadTimeout timeout) {
    context.settings().set(&AppSettings::model_unload_timeout, timeout);
}

}  // namespace quenlix

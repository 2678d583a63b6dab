/*
 * Turns a start or stop signal into sound: the theme setting picks a WAV file, the file is read
 * and decoded, and its samples are scaled and played on the chosen output. The blocking path runs
 * on the calling thread, and the background variant runs the same path as a pool job. Settings are
 * read anew for each sound, so a change applies from the next one.
 */
#include "feedback/audio_feedback.h"

#include "audio_toolkit/audio/devices.h"
#include "base/file.h"
#include "base/log.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

using platform::AudioDirection;

constexpr Logger kLog{"quenlix_lib::audio_feedback"};

/// A custom sound is the user's own file. Minutes of audio, far more than a signal needs.
constexpr std::uint64_t kLargestSound = 64 << 20;

}  // namespace

AudioFeedback::AudioFeedback(const SettingsStore& settings, const AppPaths& paths, const platform::AudioHost& host,
                             ThreadPool& pool)
    : settings_(settings), paths_(paths), host_(host), pool_(pool) {}

fs::path AudioFeedback::feedback_sound_path(SoundTheme theme, SoundKind kind) const {
    // Only the custom theme is looked up in the app data folder; the others come from the
    // resources.
    const fs::path folder = theme == SoundTheme::Custom ? paths_.app_data_dir : paths_.resource_dir / "resources";
    return folder / fmt::format("{}_{}.wav", name_of(theme), kind == SoundKind::Start ? "start" : "stop");
}

Result<platform::AudioEndpointPtr> AudioFeedback::choose_output(const std::optional<std::string>& name) const {
    if (!name || *name == "Default") {
        kLog.debug("Using default device");
    } else {
        // An error from the lookup itself ends the call. Only a lookup that succeeds without a
        // match falls back to the default device.
        ASSIGN_OR_RETURN(auto named, find_device(host_, AudioDirection::Output, *name));
        if (named) return named;
        kLog.warn("Device '{}' not found, using default device", *name);
    }
    if (auto device = host_.default_device(AudioDirection::Output)) return device;
    return fail("No output device found");
}

Result<void> AudioFeedback::play_sound_file(const fs::path& path) const {
    const AppSettings settings = settings_.get_settings();
    ASSIGN_OR_RETURN(const auto device, choose_output(settings.selected_output_device));
    ASSIGN_OR_RETURN(const std::string bytes, read_file(path, kLargestSound));
    ASSIGN_OR_RETURN(platform::Sound sound, platform::decode_sound(bytes));
    // The volume is a plain factor on the decoded samples: at 0.5, a sample of 0.8 becomes 0.4.
    for (float& sample : sound.samples) sample *= settings.audio_feedback_volume;
    return device->play(sound, pool_.stop_token());
}

void AudioFeedback::play_feedback_sound(SoundKind kind) const {
    const fs::path path = feedback_sound_path(settings_.get_settings().sound_theme, kind);
    if (const auto played = play_sound_file(path); !played) {
        kLog.error("Failed to play sound '{}': {}", path, played.error());
    }
}

void AudioFeedback::play_feedback_sound_in_background(SoundKind kind) const {
    pool_.post([this, kind] { play_feedback_sound(kind); });
}

}  // namespace quenlix

#pragma once

#include "base/thread_pool.h"
#include "platform/audio_host.h"
#include "settings/enumerations.h"
#include "shell/app_paths.h"

namespace quenlix {

class SettingsStore;

enum class SoundKind { Start, Stop };

/// The sounds that mark the start and the end of a recording. Whether they are wanted (`audio_feedback`) is for the
/// caller to decide. Safe to call from any thread; sounds may overlap.
class AudioFeedback {
public:
    /// Jobs on the pool refer to this object, so it must live until the pool has run them.
    AudioFeedback(const SettingsStore& settings, const AppPaths& paths, const platform::AudioHost& host,
                  ThreadPool& pool);

    /// The file need not exist.
    fs::path feedback_sound_path(SoundTheme theme, SoundKind kind) const;

    /// Plays on the selected output device at the feedback volume, and returns when the sound has ended.
    Result<void> play_sound_file(const fs::path& path) const;

    /// Plays the current theme's sound to its end. A failure is only logged.
    void play_feedback_sound(SoundKind kind) const;
    void play_feedback_sound_in_background(SoundKind kind) const;

private:
    Result<platform::AudioEndpointPtr> choose_output(const std::optional<std::string>& name) const;

    const SettingsStore& settings_;
    const AppPaths& paths_;
    const platform::AudioHost& host_;
    ThreadPool& pool_;
};

}  // namespace quenlix

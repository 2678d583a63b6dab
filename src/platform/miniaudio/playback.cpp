/*
 * Plays one sound and blocks the caller until it is over. miniaudio's thread pulls samples through
 * on_data, which advances a counter; the calling thread polls that counter until it has passed the
 * sound and a tail of silence, a stop ends the wait or the device stalls. The atomic counter is
 * the one thing that both threads change or watch.
 */
#include "platform/miniaudio/playback.h"

#include <algorithm>
#include <atomic>
#include <span>

#include "base/clock.h"
#include "platform/miniaudio/session.h"

namespace quenlix::platform::miniaudio {
namespace {

constexpr ma_uint32 kPeriodMilliseconds = 40;
constexpr ma_uint32 kPeriods = 3;
constexpr auto kPoll = 5ms;
constexpr auto kLongestStall = 5s;

struct Progress {
    const Sound& sound;
    /// Counts on through the silence after the sound's end.
    std::atomic<std::size_t> samples_taken = 0;
};

/// The output arrives zeroed.
void on_data(ma_device* device, void* output, const void* /*input*/, ma_uint32 frames) {
    auto& progress = *static_cast<Progress*>(device->pUserData);
    const std::size_t wanted = std::size_t{frames} * progress.sound.channels;
    const std::span samples(progress.sound.samples);
    // The count before this call is the offset, clamped so that subspan stays in range. With 1000
    // samples and 960 wanted each time, the first call copies 960, the second 40, and the third
    // starts at 1920, clamped to 1000, and copies none.
    const auto rest = samples.subspan(std::min(progress.samples_taken.fetch_add(wanted), samples.size()));
    std::ranges::copy(rest.first(std::min(wanted, rest.size())), static_cast<float*>(output));
}

}  // namespace

Result<void> play_sound(const ma_device_id* id, const Sound& sound, std::stop_token stop) {
    // Declared before the session, so it is destroyed after it: callbacks may use it until the
    // session has closed the device.
    Progress progress{sound};
    ma_device_config config = ma_device_config_init(ma_device_type_playback);
    config.playback.pDeviceID = id;
    config.playback.format = ma_format_f32;
    config.playback.channels = sound.channels;
    config.sampleRate = sound.sample_rate;
    config.periodSizeInMilliseconds = kPeriodMilliseconds;
    config.periods = kPeriods;
    config.dataCallback = on_data;
    config.pUserData = &progress;
    config.pulse.pStreamNamePlayback = "Feedback sound";

    ASSIGN_OR_RETURN(const auto session, Session::connect());
    RETURN_IF_ERROR(session->open_device(config));
    RETURN_IF_ERROR(check(ma_device_start(session->device())));

    // Closing the device drops what it has buffered, so the sound is pushed out with a buffer's worth of silence.
    const std::size_t buffered_frames = std::size_t{sound.sample_rate} * kPeriodMilliseconds * kPeriods / 1000;
    // At 48000 Hz in stereo the buffer holds 5760 frames, so the end lies 11520 samples past the
    // sound.
    const std::size_t end = sound.samples.size() + buffered_frames * sound.channels;
    const Clock& clock = system_clock();
    std::size_t taken = 0;
    Instant deadline = clock.now() + kLongestStall;
    // A false return from the sleep ends the loop early, and the result is still success.
    while (taken < end && clock.sleep_for(kPoll, stop)) {
        // Each advance moves the deadline on, so it limits a standstill and not the sound's
        // length.
        if (const std::size_t now_taken = progress.samples_taken; now_taken != taken) {
            taken = now_taken;
            deadline = clock.now() + kLongestStall;
        }
        if (clock.now() > deadline) return fail("The output device stopped playing");
    }
    return {};
}

}  // namespace quenlix::platform::miniaudio

/*
 * Reduces each device buffer to mono floats in a ring on the capture thread, and lets the worker
 * pause that through two atomic flags. After a request the next callback still writes its buffer
 * and then confirms; later ones return at once until the resume. Frames that find the ring full
 * are counted, since the callback cannot wait for room.
 */
#include "audio_toolkit/audio/capture_state.h"

#include <cstring>

namespace quenlix {
namespace {

using platform::SampleFormat;

constexpr std::size_t kRingSeconds = 2;

// Signed integers are divided by the magnitude of their lowest value: -128 becomes -1.0 and 64
// becomes 0.5.
constexpr float to_float(std::int8_t sample) {
    return static_cast<float>(sample) / 0x1p7F;
}
constexpr float to_float(std::int16_t sample) {
    return static_cast<float>(sample) / 0x1p15F;
}
constexpr float to_float(std::int32_t sample) {
    return static_cast<float>(sample) / 0x1p31F;
}
// Unsigned samples rest at 128, so 128 becomes 0.0 and 0 becomes -1.0.
constexpr float to_float(std::uint8_t sample) {
    return static_cast<float>(sample - 128) / 0x1p7F;
}
constexpr float to_float(float sample) {
    return sample;
}

}  // namespace

CaptureState::CaptureState(const platform::InputConfig& config, std::optional<std::uint16_t> channel,
                           std::atomic<bool>& stream_failed)
    : config_(config), channel_(channel), stream_failed_(stream_failed), ring_(kRingSeconds * config.sample_rate) {}

void CaptureState::input_data_callback(std::span<const std::byte> buffer) noexcept {
    if (pause_requested_ && callback_paused_) return;
    switch (config_.format) {
        case SampleFormat::I8: write_frames<std::int8_t>(buffer); break;
        case SampleFormat::I16: write_frames<std::int16_t>(buffer); break;
        case SampleFormat::I32: write_frames<std::int32_t>(buffer); break;
        case SampleFormat::U8: write_frames<std::uint8_t>(buffer); break;
        case SampleFormat::F32: write_frames<float>(buffer); break;
        case SampleFormat::I24: break;
    }
    if (pause_requested_) callback_paused_ = true;
}

template <typename Sample>
void CaptureState::write_frames(std::span<const std::byte> buffer) {
    const std::size_t channels = config_.channels;
    const auto sample_at = [buffer, channels](std::size_t frame, std::size_t channel) {
        Sample sample;
        // Copied bytewise, because the buffer promises no alignment for `Sample`.
        std::memcpy(&sample, &buffer[(frame * channels + channel) * sizeof sample], sizeof sample);
        return to_float(sample);
    };
    const auto chosen_channel = [&](std::size_t frame) { return sample_at(frame, *channel_); };
    const auto mean_of_channels = [&](std::size_t frame) {
        float sum = 0;
        for (std::size_t channel = 0; channel < channels; ++channel) sum += sample_at(frame, channel);
        return sum / static_cast<float>(channels);
    };

    // A trailing partial frame is ignored: 10 bytes of 16-bit stereo are 10 / 2 / 2 = 2 frames.
    // `channels` must not be zero, which `build_input_stream` ensures.
    const std::size_t frames = buffer.size() / sizeof(Sample) / channels;
    const std::size_t written = channel_ ? ring_.write(frames, chosen_channel) : ring_.write(frames, mean_of_channels);
    if (written < frames) dropped_samples_ += frames - written;
}

void CaptureState::request_pause() {
    // Cleared before the request is raised. A confirmation left from an earlier pause would
    // otherwise make the callback skip the last buffer.
    callback_paused_ = false;
    pause_requested_ = true;
}

void CaptureState::resume() {
    pause_requested_ = false;
    callback_paused_ = false;
}

}  // namespace quenlix

#pragma once

#include <atomic>
#include <optional>

#include "audio_toolkit/audio/sample_ring.h"
#include "platform/audio_host.h"

namespace quenlix {

/// Everything that a device's capture thread shares with the microphone worker. The capture thread reduces each
/// buffer to mono floats in `ring`; the other methods are the worker's.
class CaptureState final : public platform::InputListener {
public:
    static bool supports(platform::SampleFormat format) { return format != platform::SampleFormat::I24; }

    /// Without a `channel`, which must be one of the device's, all channels are averaged.
    CaptureState(const platform::InputConfig& config, std::optional<std::uint16_t> channel,
                 std::atomic<bool>& stream_failed);

    void input_data_callback(std::span<const std::byte> buffer) noexcept override;
    void input_error_callback() noexcept override { stream_failed_ = true; }

    std::uint32_t sample_rate() const { return config_.sample_rate; }
    SampleRing& ring() { return ring_; }

    /// How many samples found the ring full since the last call.
    std::uint64_t take_dropped_samples() { return dropped_samples_.exchange(0); }

    /// The callback writes one more buffer and then reports `is_paused`, after which the ring holds all there is.
    void request_pause();
    bool is_paused() const { return callback_paused_; }
    void resume();

private:
    template <typename Sample>
    void write_frames(std::span<const std::byte> buffer);

    platform::InputConfig config_;
    std::optional<std::uint16_t> channel_;
    std::atomic<bool>& stream_failed_;
    SampleRing ring_;
    std::atomic<std::uint64_t> dropped_samples_ = 0;
    std::atomic<bool> pause_requested_ = false;
    std::atomic<bool> callback_paused_ = false;
};

}  // namespace quenlix

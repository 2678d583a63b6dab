#pragma once

#include <functional>
#include <optional>

#include "audio_toolkit/audio/block_cutter.h"
#include "audio_toolkit/audio/rate_converter.h"

namespace quenlix {

/// Turns a device's mono stream into 16 kHz frames of one length.
class FrameResampler {
public:
    using FrameHandler = std::function<void(std::span<const float>)>;

    FrameResampler(std::uint32_t input_rate, std::size_t frame_samples, FrameHandler on_frame);

    void push(std::span<const float> samples);

    /// Hands over what is still inside the filter, and a last frame padded with zeros.
    void finish();

    void reset();

private:
    void convert(std::span<const float> chunk, std::uint64_t output_limit);

    std::uint32_t input_rate_;
    FrameHandler on_frame_;
    /// Absent when the device already runs at 16 kHz.
    std::optional<RateConverter> converter_;
    BlockCutter chunks_;
    BlockCutter frames_;
    std::uint64_t total_in_ = 0;
    std::uint64_t total_out_ = 0;
};

}  // namespace quenlix

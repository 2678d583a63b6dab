/*
 * Input is cut into chunks of a fixed size for the converter, and its output is cut again into
 * frames; at 16 kHz the first two steps are skipped. The running totals let `finish` work out how
 * much output is still owed.
 */
#include "audio_toolkit/audio/resampler.h"

#include <array>
#include <limits>

#include "audio_toolkit/audio/samples.h"

namespace quenlix {
namespace {

constexpr std::size_t kChunkFrames = 1024;
constexpr std::array<float, kChunkFrames> kSilentChunk{};
constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

}  // namespace

FrameResampler::FrameResampler(std::uint32_t input_rate, std::size_t frame_samples, FrameHandler on_frame)
    : input_rate_(input_rate), on_frame_(std::move(on_frame)), chunks_(kChunkFrames), frames_(frame_samples) {
    if (input_rate != kSampleRate) converter_.emplace(input_rate, kSampleRate);
}

void FrameResampler::push(std::span<const float> samples) {
    if (!converter_) return frames_.push(samples, on_frame_);
    total_in_ += samples.size();
    chunks_.push(samples, [this](std::span<const float> chunk) { convert(chunk, kUnlimited); });
}

void FrameResampler::finish() {
    // Without input there is nothing to drain, and the delay alone would yield a frame of silence.
    if (converter_ && total_in_ > 0) {
        chunks_.flush([this](std::span<const float> chunk) { convert(chunk, kUnlimited); });
        // Silence pushes the delayed end out of the filter: 48000 samples at 48 kHz call for 16000
        // plus the delay. The limit cuts the surplus off the last chunk.
        const std::uint64_t target = total_in_ * kSampleRate / input_rate_ + converter_->output_delay();
        while (total_out_ < target) convert(kSilentChunk, target - total_out_);
    }
    frames_.flush(on_frame_);
}

void FrameResampler::convert(std::span<const float> chunk, std::uint64_t output_limit) {
    std::span<const float> output = converter_->process(chunk);
    if (output.size() > output_limit) output = output.first(output_limit);
    total_out_ += output.size();
    frames_.push(output, on_frame_);
}

void FrameResampler::reset() {
    if (converter_) converter_->reset();
    chunks_.reset();
    frames_.reset();
    total_in_ = 0;
    total_out_ = 0;
}

}  // namespace quenlix

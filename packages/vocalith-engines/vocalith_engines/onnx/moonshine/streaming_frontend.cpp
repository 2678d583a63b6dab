/*
 * Runs the frontend model over a recording one chunk at a time and joins the feature frames of the
 * runs into a single tensor. The state starts as zeros, goes into a run as inputs and is replaced
 * from that run's outputs, so the chunks depend on each other and must run in order. An error in a
 * run or in reading its outputs ends the work, and the features gathered so far are dropped.
 */
#include "vocalith_engines/onnx/moonshine/streaming_frontend.h"

#include <algorithm>

namespace vocalith_engines {
namespace {

// The last chunk may be shorter: 3000 samples are run as 1280, 1280 and 440.
constexpr std::size_t kChunkSamples = 1280;
constexpr std::int64_t kBufferedSamples = 79;
constexpr std::int64_t kConvolutionHistory = 4;

/// What the frontend hands from one chunk to the next.
struct StreamingState {
    Tensor sample_buffer;
    Tensor sample_len;
    Tensor conv1_buffer;
    Tensor conv2_buffer;
    Tensor frame_count;
};

EngineResult<StreamingState> initial_state(const StreamingConfig& config) {
    ASSIGN_OR_RETURN(const Tensor samples, Tensor::zeros({1, kBufferedSamples}));
    ASSIGN_OR_RETURN(const Tensor conv1, Tensor::zeros({1, config.d_model_frontend, kConvolutionHistory}));
    ASSIGN_OR_RETURN(const Tensor conv2, Tensor::zeros({1, config.c1, kConvolutionHistory}));
    const Tensor zero = Tensor::single<std::int64_t>(0);
    return StreamingState{samples, zero, conv1, conv2, zero};
}

/// Replaces a part of the state by the first values of an output, which must have enough.
EngineResult<void> carry(Tensor& part, ElementType type, const Outputs& outputs, std::string_view name) {
    ASSIGN_OR_RETURN(const Tensor output, outputs.get(name));
    // The old part serves as the template for the new one, so its shape stays what `initial_state`
    // gave it.
    ASSIGN_OR_RETURN(part, output.leading(type, part.shape()));
    return {};
}

/// The same where a short output is padded with zeros.
EngineResult<void> carry_padded(Tensor& part, const Outputs& outputs, std::string_view name) {
    ASSIGN_OR_RETURN(const Tensor output, outputs.get(name));
    ASSIGN_OR_RETURN(const auto given, output.values<float>());
    std::vector<float> values(given.begin(), given.end());
    // Cuts as well as pads. With c1 = 2, `conv2_buffer` holds 1 * 2 * 4 = 8 values: an output of 6
    // gets two zeros at its end, one of 10 loses its last two.
    values.resize(part.values<float>()->size());
    part = Tensor::own(std::move(values), part.shape());
    return {};
}

EngineResult<void> append_frames(std::vector<float>& features, std::int64_t width, const Outputs& outputs) {
    ASSIGN_OR_RETURN(const Tensor output, outputs.get("features"));
    RETURN_IF_ERROR(output.expect_rank(3));
    const std::int64_t frames = output.shape()[1];
    // A chunk may yield no frames. This comes before the width check, so the width of such an
    // output does not matter.
    if (frames == 0) return {};
    // Refusing a width of 0 also means that `features` can hold values only when encoder_dim is
    // not 0, which the division in `run_streaming_frontend` relies on.
    if (width == 0 || output.shape()[2] != width) {
        return inference_error("Frontend features of shape {} do not match encoder_dim {}", list_text(output.shape()),
                               width);
    }
    // Takes the first batch item alone. Its frames lie one after another, so appending them keeps
    // `features` a plain run of rows of `width` values.
    ASSIGN_OR_RETURN(const Tensor first_item, output.leading(ElementType::Float, {1, frames, width}));
    ASSIGN_OR_RETURN(const auto values, first_item.values<float>());
    features.insert(features.end(), values.begin(), values.end());
    return {};
}

}  // namespace

EngineResult<Tensor> run_streaming_frontend(const OnnxSession& frontend, const StreamingConfig& config,
                                            Samples samples) {
    ASSIGN_OR_RETURN(StreamingState state, initial_state(config));
    std::vector<float> features;
    while (!samples.empty()) {
        const Samples chunk = samples.first(std::min(samples.size(), kChunkSamples));
        samples = samples.subspan(chunk.size());
        ASSIGN_OR_RETURN(const Outputs outputs, frontend.run({{"audio_chunk", Tensor::borrow_row(chunk)},
                                                              {"sample_buffer", state.sample_buffer},
                                                              {"sample_len", state.sample_len},
                                                              {"conv1_buffer", state.conv1_buffer},
                                                              {"conv2_buffer", state.conv2_buffer},
                                                              {"frame_count", state.frame_count}}));
        RETURN_IF_ERROR(append_frames(features, config.encoder_dim, outputs));
        RETURN_IF_ERROR(carry(state.sample_buffer, ElementType::Float, outputs, "sample_buffer_out"));
        RETURN_IF_ERROR(carry(state.sample_len, ElementType::Int64, outputs, "sample_len_out"));
        // The convolution buffers may come back short and are padded, whereas a short output for
        // one of the other three parts is an error.
        RETURN_IF_ERROR(carry_padded(state.conv1_buffer, outputs, "conv1_buffer_out"));
        RETURN_IF_ERROR(carry_padded(state.conv2_buffer, outputs, "conv2_buffer_out"));
        RETURN_IF_ERROR(carry(state.frame_count, ElementType::Int64, outputs, "frame_count_out"));
    }
    // An empty recording never enters the loop and gives the shape (1, 0, encoder_dim). Otherwise
    // 640 values at an encoder_dim of 320 make 2 frames.
    const std::int64_t frames = features.empty() ? 0 : std::ssize(features) / config.encoder_dim;
    return Tensor::own(std::move(features), {1, frames, config.encoder_dim});
}

}  // namespace vocalith_engines

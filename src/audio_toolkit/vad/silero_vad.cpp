/*
 * Runs a speech model on one frame at a time and compares its probability with a threshold. The
 * model's recurrent state is carried from each run to the next, so a verdict depends on the frames
 * before it, and a reset is needed between unrelated recordings. ONNX Runtime reports errors by
 * exception, which creation and judging turn into failed Results.
 */
#include "audio_toolkit/vad/silero_vad.h"

#include <algorithm>
#include <array>

#include <onnxruntime_cxx_api.h>

#include "audio_toolkit/audio/samples.h"
#include "base/file.h"
#include "base/onnx_runtime.h"
#include "base/onnx_telemetry.h"

namespace quenlix {
namespace {

constexpr float kThreshold = 0.3F;
// The names pair up by position with the tensors in `inputs_` and `outputs_`, so both orders must
// change together.
constexpr std::array kInputNames{"input", "sr", "h", "c"};
constexpr std::array kOutputNames{"output", "hn", "cn"};

Ort::Env environment_without_telemetry() {
    Ort::Env environment(ORT_LOGGING_LEVEL_ERROR, "quenlix");
    environment.DisableTelemetryEvents();
    return environment;
}

Ort::SessionOptions single_threaded_options() {
    Ort::SessionOptions options;
    options.SetGraphOptimizationLevel(ORT_ENABLE_ALL).SetIntraOpNumThreads(1).SetInterOpNumThreads(1);
    return options;
}

// The tensor borrows the array instead of copying it, so the array must outlive it and stay at its
// address. The shape must multiply out to the element count; an empty shape is a scalar with one
// element.
template <typename Element, std::size_t count>
Ort::Value tensor_over(std::array<Element, count>& elements, std::initializer_list<std::int64_t> shape) {
    const auto memory = Ort::MemoryInfo::CreateCpu(OrtDeviceAllocator, OrtMemTypeDefault);
    return Ort::Value::CreateTensor(memory, elements.data(), count, shape.begin(), shape.size());
}

}  // namespace

/// The tensors are made once, over this object's own arrays. Throws Ort::Exception.
class SileroVad::Runner {
public:
    explicit Runner(const fs::path& model_path)
        : session_(environment_, model_path.c_str(), single_threaded_options()) {}

    float speech_probability(std::span<const float> frame) {
        // Writes into the array that the input tensor views. The copy itself has no length check,
        // so the caller must pass no more than `kFrameSamples` samples.
        std::ranges::copy(frame, frame_.begin());
        session_.Run(Ort::RunOptions(nullptr), kInputNames.data(), inputs_.data(), inputs_.size(), kOutputNames.data(),
                     outputs_.data(), outputs_.size());
        // Copies the values into the arrays that the input tensors already view, so nothing is
        // bound again. If the run throws, this is not reached and the old state stays.
        state_ = next_state_;
        return probability_[0];
    }

    // Zeroes the state in place. The next state needs no clearing, since it is read only after a
    // run has filled it.
    void reset() { state_ = {}; }

private:
    struct State {
        std::array<float, 2 * 64> hidden{};
        std::array<float, 2 * 64> cell{};
    };

    // Members are initialized in the order of declaration: the environment must exist before the
    // session that uses it, and the arrays before the tensors over them.
    Ort::Env environment_ = environment_without_telemetry();
    Ort::Session session_;

    std::array<float, kFrameSamples> frame_{};
    std::array<std::int64_t, 1> sample_rate_{kSampleRate};
    std::array<float, 1> probability_{};
    State state_;
    State next_state_;

    std::array<Ort::Value, 4> inputs_{tensor_over(frame_, {1, kFrameSamples}), tensor_over(sample_rate_, {}),
                                      tensor_over(state_.hidden, {2, 1, 64}), tensor_over(state_.cell, {2, 1, 64})};
    std::array<Ort::Value, 3> outputs_{tensor_over(probability_, {1, 1}), tensor_over(next_state_.hidden, {2, 1, 64}),
                                       tensor_over(next_state_.cell, {2, 1, 64})};
};

Result<std::unique_ptr<SileroVad>> SileroVad::create(const fs::path& model_path) {
    if (!path_exists(model_path)) return fail("Failed to create VAD: File at `{}` does not exist", model_path);
    // The runtime is checked before the first Ort object is made.
    if (const auto& runtime = onnx_runtime(); !runtime) return fail("Failed to create VAD: {}", runtime.error());
    try {
        // The constructor is private, so std::make_unique could not call it.
        return std::unique_ptr<SileroVad>(new SileroVad(std::make_unique<Runner>(model_path)));
    } catch (const Ort::Exception& error) {
        return fail("Failed to create VAD: {}", error.what());
    }
}

SileroVad::SileroVad(std::unique_ptr<Runner> runner) : runner_(std::move(runner)) {}

// Defined here because the header only declares `Runner`, and the unique_ptr needs the complete
// type to delete it.
SileroVad::~SileroVad() = default;

Result<bool> SileroVad::is_voice(std::span<const float> frame) {
    // Rejects a frame of the wrong length before it reaches the fixed-size array.
    RETURN_IF_ERROR(check_length(frame));
    try {
        return runner_->speech_probability(frame) > kThreshold;
    } catch (const Ort::Exception& error) {
        return fail("Silero VAD error: {}", error.what());
    }
}

void SileroVad::reset() {
    runner_->reset();
}

}  // namespace quenlix

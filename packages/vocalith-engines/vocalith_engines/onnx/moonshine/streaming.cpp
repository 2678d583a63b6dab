/*
 * Runs five sessions in a chain to transcribe a whole recording. The frontend makes features, the
 * encoder and adapter turn them into a memory, and the cross component turns that into keys and
 * values which stay fixed while the decoder runs. Each decoder step replaces the self-attention
 * cache with the one it returns. Tensor shapes are checked against the streaming configuration
 * between the components, and the configuration also limits the number of tokens.
 */
#include "vocalith_engines/onnx/moonshine/streaming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/file.h"
#include "base/log.h"
#include "base/text.h"
#include "vocalith_engines/decode/greedy.h"
#include "vocalith_engines/decode/scores.h"
#include "vocalith_engines/onnx/file_check.h"
#include "vocalith_engines/onnx/moonshine/streaming_frontend.h"
#include "vocalith_engines/onnx/moonshine/tokenizers.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::moonshine::streaming"};
constexpr float kTokensPerSecond = 6.5f;
constexpr const char* kConfigFile = "streaming_config.json";
constexpr const char* kTokenizerFile = "tokenizer.bin";
// The order matters: `load` picks these by index and then fills `Components` by position.
constexpr std::array<std::string_view, 5> kComponents{"frontend", "encoder", "adapter", "cross_kv", "decoder_kv"};

std::size_t token_budget(Samples samples, const StreamingConfig& config) {
    const auto by_duration = static_cast<std::size_t>(std::ceil(duration_in_seconds(samples) * kTokensPerSecond));
    // A negative maximum means no cap. With a maximum of 448, 10 seconds allow 65 tokens, while
    // 100 seconds would allow 650 and are held to 448.
    return config.max_seq_len < 0 ? by_duration : std::min<std::size_t>(by_duration, config.max_seq_len);
}

}  // namespace

EngineResult<MoonshineStreamingModel> MoonshineStreamingModel::load(const fs::path& folder, ModelVariant variant) {
    // The configuration comes first, so an invalid one fails before any session is built.
    ASSIGN_OR_RETURN(const StreamingConfig config, StreamingConfig::load(folder / kConfigFile));
    ASSIGN_OR_RETURN(OnnxSession frontend, load_component(folder, variant, kComponents[0]));
    ASSIGN_OR_RETURN(OnnxSession encoder, load_component(folder, variant, kComponents[1]));
    ASSIGN_OR_RETURN(OnnxSession adapter, load_component(folder, variant, kComponents[2]));
    ASSIGN_OR_RETURN(OnnxSession cross_kv, load_component(folder, variant, kComponents[3]));
    ASSIGN_OR_RETURN(OnnxSession decoder_kv, load_component(folder, variant, kComponents[4]));
    ASSIGN_OR_RETURN(auto tokens, load_binary_tokenizer(folder / kTokenizerFile));
    kLog.info("Loaded streaming model from {}", quenlix::quote(quenlix::to_utf8(folder)));
    return MoonshineStreamingModel(
        config,
        {std::move(frontend), std::move(encoder), std::move(adapter), std::move(cross_kv), std::move(decoder_kv)},
        std::move(tokens));
}

EngineResult<void> MoonshineStreamingModel::check(const fs::path& folder, ModelVariant variant) {
    RETURN_IF_ERROR(check_model_files({}, {folder / kConfigFile, folder / kTokenizerFile}));
    for (const std::string_view name : kComponents) {
        // The same search as in `load_component`, so the file checked here is the one a load would
        // pick from the same folder.
        ASSIGN_OR_RETURN(const fs::path file, find_component(folder, variant, name));
        RETURN_IF_ERROR(check_onnx_file(file));
    }
    return {};
}

EngineResult<OnnxSession> MoonshineStreamingModel::load_component(const fs::path& folder, ModelVariant variant,
                                                                  std::string_view name) {
    ASSIGN_OR_RETURN(const fs::path file, find_component(folder, variant, name));
    kLog.info("Loading streaming model component: {}", file);
    return runtime_as_inference(build_session(file));
}

EngineResult<fs::path> MoonshineStreamingModel::find_component(const fs::path& folder, ModelVariant variant,
                                                               std::string_view name) {
    // The extension is the outer loop, so format outweighs variant. For an `Int8` encoder the
    // order is encoder.int8.ort, encoder.ort, encoder.int8.onnx, encoder.onnx: a plain .ort file
    // wins over a quantised .onnx one.
    for (const std::string_view extension : {"ort", "onnx"}) {
        for (const ModelVariant candidate : {variant, ModelVariant::None}) {
            fs::path file = folder / model_file_name(name, candidate, extension);
            if (quenlix::path_exists(file)) return file;
        }
    }
    // The error names only the first choice, though up to four names were tried.
    return model_not_found(folder / model_file_name(name, variant, "ort"));
}

EngineResult<TranscriptionResult> MoonshineStreamingModel::transcribe(Samples samples) const {
    ASSIGN_OR_RETURN(const auto ids, runtime_as_inference(generate(samples)));
    return TranscriptionResult{decode_binary_tokens(tokens_, ids)};
}

EngineResult<std::vector<TokenId>> MoonshineStreamingModel::generate(Samples samples) const {
    ASSIGN_OR_RETURN(const Tensor features, run_streaming_frontend(components_.frontend, config_, samples));
    // No frames means no tokens; the remaining components are not run on an empty tensor.
    if (features.shape()[1] == 0) return std::vector<TokenId>();
    ASSIGN_OR_RETURN(const Tensor memory, compute_memory(features));
    // Computed once for the recording and passed unchanged to each decoder step.
    ASSIGN_OR_RETURN(const Cache cross, compute_cross_kv(memory));

    // A length of 0 gives a cache without elements, so the first step takes the same inputs as
    // later ones and needs no separate branch.
    ASSIGN_OR_RETURN(const Tensor empty, Tensor::zeros(cache_shape(0)));
    Cache self{empty, empty};
    const auto step = [&](std::span<const TokenId> unseen) -> EngineResult<TokenId> {
        ASSIGN_OR_RETURN(const Outputs outputs, components_.decoder_kv.run({{"token", Tensor::borrow_row(unseen)},
                                                                            {"k_self", self.keys},
                                                                            {"v_self", self.values},
                                                                            {"out_k_cross", cross.keys},
                                                                            {"out_v_cross", cross.values}}));
        // The returned cache replaces the captured one for the next step, so steps depend on their
        // order. `self` lives in this call, so nothing carries over to another recording.
        ASSIGN_OR_RETURN(self, take_cache(outputs, "out_k_self", "out_v_self"));
        ASSIGN_OR_RETURN(const Tensor logits, outputs.get("logits"));
        // Scores are taken for a single position, which suits a prompt of one token, `bos_id`.
        ASSIGN_OR_RETURN(const Tensor scores, logits.leading(ElementType::Float, {1, 1, config_.vocab_size}));
        return next_token(scores);
    };
    return greedy_decode(std::array{config_.bos_id}, config_.eos_id, token_budget(samples, config_), step);
}

// All frames are encoded at once, so the encoder's window and the adapter's position both start at 0.
EngineResult<Tensor> MoonshineStreamingModel::compute_memory(const Tensor& features) const {
    const std::int64_t frames = features.shape()[1];
    ASSIGN_OR_RETURN(const Outputs encoder_outputs, components_.encoder.run({{"features", features}}));
    ASSIGN_OR_RETURN(const Tensor window, encoder_outputs.get("encoded"));
    // The rank is checked before `shape()[1]` is read as the frame count.
    RETURN_IF_ERROR(window.expect_rank(3));
    // The encoder may return more frames than it was given, but fewer could not fill the shape
    // asked for below.
    if (const std::int64_t total = window.shape()[1]; total < frames) {
        return inference_error("Encoder window misaligned: start={}, new_frames={}, total={}", 0, frames, total);
    }
    // Takes the shape of the features, so the encoder's output must be as wide as its input.
    ASSIGN_OR_RETURN(const Tensor encoded, window.leading(ElementType::Float, features.shape()));

    ASSIGN_OR_RETURN(const Outputs adapter_outputs,
                     components_.adapter.run({{"encoded", encoded}, {"pos_offset", Tensor::single<std::int64_t>(0)}}));
    ASSIGN_OR_RETURN(const Tensor memory, adapter_outputs.get("memory"));
    // The adapter keeps the frame count and changes the width to `decoder_dim`, which the
    // configuration has checked to be positive.
    return memory.leading(ElementType::Float, {1, frames, config_.decoder_dim});
}

EngineResult<MoonshineStreamingModel::Cache> MoonshineStreamingModel::compute_cross_kv(const Tensor& memory) const {
    ASSIGN_OR_RETURN(const Outputs outputs, components_.cross_kv.run({{"memory", memory}}));
    return take_cache(outputs, "k_cross", "v_cross");
}

EngineResult<MoonshineStreamingModel::Cache> MoonshineStreamingModel::take_cache(const Outputs& outputs,
                                                                                 std::string_view keys,
                                                                                 std::string_view values) const {
    ASSIGN_OR_RETURN(Tensor key_tensor, outputs.get(keys));
    ASSIGN_OR_RETURN(Tensor value_tensor, outputs.get(values));
    // Index 3, the length, exists only at rank 5.
    RETURN_IF_ERROR(key_tensor.expect_rank(5));
    // The length comes from the keys and is applied to the values too; the other dimensions come
    // from the configuration. The self cache can thus grow from step to step while its remaining
    // shape stays fixed.
    const Shape shape = cache_shape(key_tensor.shape()[3]);
    ASSIGN_OR_RETURN(key_tensor, key_tensor.leading(ElementType::Float, shape));
    ASSIGN_OR_RETURN(value_tensor, value_tensor.leading(ElementType::Float, shape));
    return Cache{std::move(key_tensor), std::move(value_tensor)};
}

Shape MoonshineStreamingModel::cache_shape(std::int64_t length) const {
    // With a depth of 6, 8 heads of dimension 40 and a length of 3, the shape is {6, 1, 8, 3, 40},
    // or 5760 elements.
    return {config_.depth, 1, config_.nheads, length, config_.head_dim};
}

}  // namespace vocalith_engines

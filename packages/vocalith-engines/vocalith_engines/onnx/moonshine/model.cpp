/*
 * Transcribes a whole recording with an encoder that runs once and a decoder that runs step by
 * step. `transcribe` sets a token limit from the duration and calls `generate`, whose step closure
 * feeds the decoder the unseen tokens along with the cache left by the step before. The resulting
 * ids become text through the JSON tokenizer's pieces.
 */
#include "vocalith_engines/onnx/moonshine/model.h"

#include <array>
#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "vocalith_engines/decode/greedy.h"
#include "vocalith_engines/decode/scores.h"
#include "vocalith_engines/onnx/file_check.h"
#include "vocalith_engines/onnx/model_files.h"
#include "vocalith_engines/onnx/moonshine/tokenizers.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::moonshine::model"};

// The layer count, head count and head dimension describe the decoder's cache. They are fixed here
// and not read from the model, so they must agree with its inputs.
constexpr int kLayers = 8;
constexpr std::int64_t kHeads = 8;
constexpr std::int64_t kHeadDimension = 52;
constexpr float kTokensPerSecond = 6;
constexpr TokenId kStartToken = 1;
constexpr TokenId kEndToken = 2;
constexpr const char* kEncoderFile = "encoder_model.onnx";
constexpr const char* kDecoderFile = "decoder_model_merged.onnx";
constexpr const char* kTokenizerFile = "tokenizer.json";

// One cache tensor of the decoder, with the name it is fed under and the name its successor is
// returned under.
struct CacheEntry {
    std::string input_name;
    std::string output_name;
    /// The decoder computes these at its first run only; later it returns placeholders for them.
    bool attends_to_encoder;
    Tensor tensor;
};

std::vector<CacheEntry> empty_cache() {
    // A batch of 0 makes the tensor hold no elements, matching the empty vector, while the other
    // dimensions keep the form the decoder expects.
    const Tensor empty = Tensor::own(std::vector<float>(), {0, kHeads, 1, kHeadDimension});
    std::vector<CacheEntry> cache;
    for (int layer = 0; layer < kLayers; ++layer) {
        for (const std::string_view part : {"decoder", "encoder"}) {
            for (const std::string_view kind : {"key", "value"}) {
                // Layer 0 starts with "past_key_values.0.decoder.key", refreshed from
                // "present.0.decoder.key". Eight layers with two parts and two kinds give 32
                // entries.
                cache.push_back({fmt::format("past_key_values.{}.{}.{}", layer, part, kind),
                                 fmt::format("present.{}.{}.{}", layer, part, kind), part == "encoder", empty});
            }
        }
    }
    return cache;
}

EngineResult<OnnxSession> load_component(std::string_view role, const fs::path& file) {
    kLog.info("Loading Moonshine {} from {}...", role, quenlix::quote(quenlix::to_utf8(file)));
    return runtime_as_inference(build_session(file));
}

}  // namespace

EngineResult<MoonshineModel> MoonshineModel::load(const fs::path& folder) {
    const fs::path encoder_file = folder / kEncoderFile;
    const fs::path decoder_file = folder / kDecoderFile;
    // Both model files are tested before either session is built, so a missing decoder does not
    // cost the loading of the encoder.
    RETURN_IF_ERROR(require_path(encoder_file));
    RETURN_IF_ERROR(require_path(decoder_file));
    ASSIGN_OR_RETURN(OnnxSession encoder, load_component("encoder", encoder_file));
    ASSIGN_OR_RETURN(OnnxSession decoder, load_component("decoder", decoder_file));
    ASSIGN_OR_RETURN(TokenMap pieces, load_json_tokenizer(folder / kTokenizerFile));
    return MoonshineModel(std::move(encoder), std::move(decoder), std::move(pieces));
}

EngineResult<void> MoonshineModel::check(const fs::path& folder) {
    return check_model_files({folder / kEncoderFile, folder / kDecoderFile}, {folder / kTokenizerFile});
}

EngineResult<TranscriptionResult> MoonshineModel::transcribe(Samples samples) const {
    const float seconds = duration_in_seconds(samples);
    // Rounded up, so 2.5 seconds allow 15 tokens and 0.1 seconds still allow one. The duration
    // itself is checked later, in `generate`.
    const auto max_length = static_cast<std::size_t>(std::ceil(kTokensPerSecond * seconds));
    kLog.debug("Transcribing {} samples ({:.2f}s), max_length={}", samples.size(), seconds, max_length);
    ASSIGN_OR_RETURN(const auto tokens, runtime_as_inference(generate(samples, max_length)));
    return TranscriptionResult{decode_json_tokens(pieces_, tokens)};
}

EngineResult<std::vector<TokenId>> MoonshineModel::generate(Samples samples, std::size_t max_length) const {
    // Both bounds are inclusive. An empty recording lasts 0 seconds and so ends here as an error,
    // not as an empty text.
    if (const float seconds = duration_in_seconds(samples); seconds < 0.1f || seconds > 64) {
        return inference_error("Audio duration must be between 0.1s and 64s, got {:.2f}s", seconds);
    }

    const Tensor audio = Tensor::borrow_row(samples);
    // All ones, as the recording has no padding. The same mask serves the encoder and the decoder.
    const Tensor mask = Tensor::own(std::vector<std::int64_t>(samples.size(), 1), audio.shape());
    std::vector<Input> encoder_inputs{{"input_values", audio}};
    // The mask is passed only to a model that declares it, because ONNX Runtime rejects an input
    // name the model does not have.
    if (encoder_.find_input("attention_mask")) encoder_inputs.push_back({"attention_mask", mask});
    ASSIGN_OR_RETURN(const Outputs encoded, encoder_.run(encoder_inputs));
    ASSIGN_OR_RETURN(const Tensor hidden_states, encoded.get("last_hidden_state"));

    std::vector<CacheEntry> cache = empty_cache();
    // False for the first run alone. It selects the decoder's branch through `use_cache_branch`
    // and decides below which entries are refreshed.
    bool has_cache = false;
    // The closure changes `cache` and `has_cache` by reference, so its calls must follow the order
    // of the tokens, and each `generate` starts with fresh ones.
    const auto step = [&](std::span<const TokenId> unseen) -> EngineResult<TokenId> {
        const Tensor input_ids = Tensor::borrow_row(unseen);
        const Tensor use_cache = Tensor::single(has_cache);
        std::vector<Input> inputs{
            {"input_ids", input_ids}, {"encoder_hidden_states", hidden_states}, {"use_cache_branch", use_cache}};
        if (decoder_.find_input("encoder_attention_mask")) inputs.push_back({"encoder_attention_mask", mask});
        // The names point into the strings held by `cache`, which must not be resized while
        // `inputs` is in use.
        for (const CacheEntry& entry : cache) inputs.push_back({entry.input_name.c_str(), entry.tensor});
        ASSIGN_OR_RETURN(const Outputs outputs, decoder_.run(inputs));
        ASSIGN_OR_RETURN(const Tensor logits, outputs.get("logits"));

        for (CacheEntry& entry : cache) {
            // The first run fills every entry it finds an output for. From the second on, the
            // encoder entries keep their first values, which the placeholders would otherwise
            // overwrite.
            if (has_cache && entry.attends_to_encoder) continue;
            if (const Tensor* present = outputs.find(entry.output_name)) entry.tensor = *present;
        }
        has_cache = true;
        return next_token(logits);
    };

    ASSIGN_OR_RETURN(auto tokens, greedy_decode(std::array{kStartToken}, kEndToken, max_length, step));
    // The decoded tokens come without the prompt, so the start token is put back in front and the
    // result may hold `max_length` + 1 ids.
    tokens.insert(tokens.begin(), kStartToken);
    return tokens;
}

}  // namespace vocalith_engines

/*
 * Finds and loads a Cohere export, and transcribes by running its encoder once and its decoder
 * repeatedly. The encoder turns the waveform into cross-attention keys and values that stay the
 * same for all steps. The self-attention cache has a fixed length, so besides the cache each step
 * is told the position its tokens start at. Exports differ in file and input names, which are
 * resolved from lists of candidates.
 */
#include "vocalith_engines/onnx/cohere.h"

#include <algorithm>

#include "base/file.h"
#include "base/log.h"
#include "vocalith_engines/decode/greedy.h"
#include "vocalith_engines/decode/scores.h"
#include "vocalith_engines/decode/sentencepiece.h"
#include "vocalith_engines/onnx/file_check.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::cohere"};

// Bounds the prompt and the generated tokens together, and is also the length of the
// self-attention cache; the two uses must agree.
constexpr std::int64_t kCacheLength = 1024;
constexpr TokenId kUsualEndId = 3;
constexpr char kMissingOutput[] = "Missing expected output: {}";

using Names = std::initializer_list<const char*>;

// The folder outranks the name: all candidates are tried in the folder itself before its "onnx"
// subfolder, so a second-choice name in the folder wins over a first choice below it.
EngineResult<fs::path> find_file(const fs::path& folder, Names candidates, std::string_view name_in_error) {
    for (const fs::path& place : {folder, folder / "onnx"}) {
        for (const char* name : candidates) {
            if (quenlix::path_exists(place / name)) return place / name;
        }
    }
    return model_not_found(folder / name_in_error);
}

struct Files {
    fs::path encoder;
    fs::path decoder;
    fs::path tokens;
};

// Each file is searched for on its own, so they may lie in different places. The first one missing
// ends the search.
EngineResult<Files> find_files(const fs::path& folder) {
    ASSIGN_OR_RETURN(fs::path encoder, find_file(folder, {"cohere-encoder.int8.onnx", "encoder_model.int8.onnx"},
                                                 "cohere-encoder.int4.onnx"));
    ASSIGN_OR_RETURN(fs::path decoder, find_file(folder, {"cohere-decoder.int8.onnx", "decoder_model_merged.int8.onnx"},
                                                 "cohere-decoder.int4.onnx"));
    ASSIGN_OR_RETURN(fs::path tokens, find_file(folder, {"tokens.txt", "vocabulary.txt"}, "tokens.txt"));
    return Files{std::move(encoder), std::move(decoder), std::move(tokens)};
}

/// The exports name the decoder's inputs differently.
const char* input_name(const OnnxSession& session, Names candidates) {
    // If the session declares none of the names, the first candidate is used. The result points at
    // a string literal of the caller, so it outlives the list.
    const auto declared = std::ranges::find_if(candidates, [&](const char* name) { return session.find_input(name); });
    return declared == candidates.end() ? *candidates.begin() : *declared;
}

// The result may point into `options`, which must outlive it. Both Chinese scripts share one
// language token.
std::string_view prompt_language(const CohereOptions& options) {
    if (!options.language || options.language == "auto") return "en";
    if (options.language == "zh-Hans" || options.language == "zh-Hant") return "zh";
    return *options.language;
}

}  // namespace

EngineResult<CohereModel> CohereModel::load(const fs::path& folder) {
    // All files are located before a session is built, so a missing token file is reported without
    // loading the models first.
    ASSIGN_OR_RETURN(const Files files, find_files(folder));

    kLog.info("Loading Cohere encoder from {}...", files.encoder);
    ASSIGN_OR_RETURN(OnnxSession encoder, build_session(files.encoder));
    kLog.info("Loading Cohere decoder from {}...", files.decoder);
    ASSIGN_OR_RETURN(OnnxSession decoder, build_session(files.decoder));
    ASSIGN_OR_RETURN(Vocabulary vocabulary, load_vocab(files.tokens));
    return CohereModel(std::move(encoder), std::move(decoder), std::move(vocabulary.tokens));
}

EngineResult<void> CohereModel::check(const fs::path& folder) {
    ASSIGN_OR_RETURN(const Files files, find_files(folder));
    // The token file needs no entry here, as `find_files` has already established that it exists.
    return check_model_files({files.encoder, files.decoder}, {});
}

CohereModel::CohereModel(OnnxSession encoder, OnnxSession decoder, std::vector<std::string> tokens)
    : encoder_(std::move(encoder)), decoder_(std::move(decoder)), tokens_(std::move(tokens)) {
    // The loop must read the member, because the parameter has been moved from. An id is the
    // token's index; tokens with empty text get none, and a repeated text keeps its last id.
    for (TokenId id = 0; id < std::ssize(tokens_); ++id) {
        if (!tokens_[id].empty()) ids_[tokens_[id]] = id;
    }
}

EngineResult<TranscriptionResult> CohereModel::transcribe(Samples samples, const CohereOptions& options) const {
    if (options.translate) kLog.warn("Cohere ONNX export does not support local translation; ignoring translate=true");
    const std::vector<TokenId> prompt = build_prompt(prompt_language(options));
    // With a prompt of nine tokens at most 1015 can follow: the default of 512 stands, while a
    // request for 2000 is cut to 1015. The prompt has nine tokens at most, so the subtraction
    // cannot wrap.
    const std::size_t max_tokens = std::min<std::size_t>(options.max_new_tokens, kCacheLength - prompt.size());
    ASSIGN_OR_RETURN(const auto generated, generate(samples, prompt, max_tokens));
    return TranscriptionResult{decode_token_ids(tokens_, generated)};
}

std::vector<TokenId> CohereModel::build_prompt(std::string_view language) const {
    // A language the vocabulary lacks becomes English here, without a warning.
    std::string language_token = fmt::format("<|{}|>", language);
    if (!ids_.contains(language_token)) language_token = "<|en|>";

    std::vector<TokenId> prompt;
    // The one language fills both language places, where Canary's prompt has source and target.
    for (const char* token :
         {"<|startofcontext|>", "<|startoftranscript|>", "<|emo:undefined|>", language_token.c_str(),
          language_token.c_str(), "<|pnc|>", "<|noitn|>", "<|notimestamp|>", "<|nodiarize|>"}) {
        if (const auto entry = ids_.find(token); entry != ids_.end()) {
            prompt.push_back(entry->second);
        } else {
            // A missing token is left out instead of failing, so the prompt can be shorter than
            // nine.
            kLog.warn("Prompt token not found in vocab: {}", token);
        }
    }
    return prompt;
}

EngineResult<std::vector<TokenId>> CohereModel::generate(Samples samples, std::span<const TokenId> prompt,
                                                         std::size_t max_tokens) const {
    const char* audio_name = encoder_.inputs().empty() ? "audio" : encoder_.inputs().front().name.c_str();
    ASSIGN_OR_RETURN(const Outputs encoded, encoder_.run({{audio_name, Tensor::borrow_row(samples)}}));
    ASSIGN_OR_RETURN(const Tensor cross_keys, encoded.get("n_layer_cross_k", kMissingOutput));
    ASSIGN_OR_RETURN(const Tensor cross_values, encoded.get("n_layer_cross_v", kMissingOutput));

    // Allocated at full length from the start. Keys and values begin as the same zeros and part
    // after the first step, when each is replaced by its own output.
    ASSIGN_OR_RETURN(Tensor self_keys, Tensor::zeros({8, 1, 8, kCacheLength, 128}));
    Tensor self_values = self_keys;
    std::int64_t position = 0;
    const auto step = [&](std::span<const TokenId> unseen) -> EngineResult<TokenId> {
        const auto result = decoder_.run({
            {input_name(decoder_, {"tokens", "input_ids"}), Tensor::borrow_row(unseen)},
            {input_name(decoder_, {"in_n_layer_self_k_cache", "past_key_values", "past_key_values.key"}), self_keys},
            {input_name(decoder_, {"in_n_layer_self_v_cache", "past_key_values.value"}), self_values},
            {input_name(decoder_, {"n_layer_cross_k", "encoder_kv_cache.key"}), cross_keys},
            {input_name(decoder_, {"n_layer_cross_v", "encoder_kv_cache.value"}), cross_values},
            {input_name(decoder_, {"offset", "cache_position"}), Tensor::single(position, {})},
        });
        if (!result) return Failure(result.error());
        ASSIGN_OR_RETURN(const Tensor logits, result->get("logits", "Missing {} output"));
        ASSIGN_OR_RETURN(const TokenId token, next_token(logits));
        ASSIGN_OR_RETURN(self_keys, result->get("out_n_layer_self_k_cache", kMissingOutput));
        ASSIGN_OR_RETURN(self_values, result->get("out_n_layer_self_v_cache", kMissingOutput));
        // Advanced after the run, which needs the position of its first token: if the first step
        // takes nine tokens, it runs at offset 0 and the next at 9.
        position += std::ssize(unseen);
        return token;
    };

    // A vocabulary without the end token is accepted, and the usual id is used to stop.
    const auto end = ids_.find("<|endoftext|>");
    return greedy_decode(prompt, end == ids_.end() ? kUsualEndId : end->second, max_tokens, step);
}

}  // namespace vocalith_engines

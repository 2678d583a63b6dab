/*
 * Loads the parts of a Canary model and carries a recording through them. Samples go through the
 * preprocessor and the encoder once; the resulting embeddings and mask, together with a prompt
 * built from the options, then go to `decode`, which yields the text. The vocabulary supplies the
 * prompt's ids and also settles the model's variant. Failures are returned at the first stage that
 * meets them.
 */
#include "vocalith_engines/onnx/canary/model.h"

#include "base/log.h"
#include "base/stopwatch.h"
#include "vocalith_engines/onnx/file_check.h"
#include "vocalith_engines/onnx/model_files.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::canary"};
constexpr std::size_t kSmallestV2Vocabulary = 10000;
constexpr const char* kPreprocessorFile = "nemo128.onnx";
constexpr const char* kEncoderName = "encoder-model";
constexpr const char* kDecoderName = "decoder-model";
constexpr const char* kVocabularyFile = "vocab.txt";

EngineResult<OnnxSession> load_component(std::string_view role, const fs::path& file) {
    kLog.info("Loading Canary {} from {}...", role, file);
    return build_session(file);
}

}  // namespace

// The file names and the Int8 preference are repeated in `check`, so a change to one must be made
// in the other.
EngineResult<CanaryModel> CanaryModel::load(const fs::path& folder) {
    const quenlix::Stopwatch stopwatch;
    // Reports a missing folder as such, before any single file in it is looked for.
    RETURN_IF_ERROR(require_path(folder));
    ASSIGN_OR_RETURN(OnnxSession preprocessor, load_component("preprocessor", folder / kPreprocessorFile));
    ASSIGN_OR_RETURN(OnnxSession encoder,
                     load_component("encoder", model_file_path(folder, kEncoderName, ModelVariant::Int8)));
    ASSIGN_OR_RETURN(OnnxSession decoder,
                     load_component("decoder", model_file_path(folder, kDecoderName, ModelVariant::Int8)));
    ASSIGN_OR_RETURN(CanaryVocab vocab, CanaryVocab::load(folder / kVocabularyFile));

    CanaryModel model(std::move(preprocessor), std::move(encoder), std::move(decoder), std::move(vocab));
    // The local `vocab` has been moved from, so its size must be read through the model.
    kLog.info("Canary model loaded in {} (variant: {}, vocab: {} tokens)", stopwatch.elapsed(),
              model.variant() == CanaryVariant::V2 ? "V2" : "Flash", model.vocab_.ids.size());
    return model;
}

// The vocabulary is tested for presence alone. One with a malformed line passes here and fails in
// `load`.
EngineResult<void> CanaryModel::check(const fs::path& folder) {
    return check_model_files({folder / kPreprocessorFile, choose_model_file(folder, kEncoderName, ModelVariant::Int8),
                              choose_model_file(folder, kDecoderName, ModelVariant::Int8)},
                             {folder / kVocabularyFile});
}

// Told from the number of distinct tokens, as no file states it: 9999 means Flash, 10000 means V2.
// Apart from the log, it decides one prompt token, `<|itn|>` or `<|noitn|>`.
CanaryVariant CanaryModel::variant() const {
    return vocab_.ids.size() >= kSmallestV2Vocabulary ? CanaryVariant::V2 : CanaryVariant::Flash;
}

EngineResult<TranscriptionResult> CanaryModel::transcribe(Samples samples, const CanaryOptions& options) const {
    const quenlix::Stopwatch stopwatch;
    ASSIGN_OR_RETURN(const Encoding encoding, encode(samples));

    // Source and target differ only when translating: "de" gives de and de, or de and en with
    // `translate`. With "auto" both are en, so `translate` changes nothing.
    const std::string source = options.language == "auto" ? "en" : options.language;
    ASSIGN_OR_RETURN(const auto prompt, build_prompt(source, options.translate ? "en" : source));
    kLog.debug("Prompt tokens ({}): {}", prompt.size(), list_text(prompt));

    const quenlix::Stopwatch decoding;
    ASSIGN_OR_RETURN(std::string text, decode(encoding, prompt));
    kLog.debug("Decoding completed in {}", decoding.elapsed());
    kLog.info("Transcription completed in {}: \"[REDACTED]\"", stopwatch.elapsed());
    return TranscriptionResult{std::move(text)};
}

// The recording is run as a batch of one, with its length in samples passed alongside. The
// preprocessor's own length output, not the sample count, is what the encoder takes, since it
// belongs to the features.
EngineResult<CanaryModel::Encoding> CanaryModel::encode(Samples samples) const {
    kLog.debug("Preprocessor input: waveforms shape [1, {}]", samples.size());
    const quenlix::Stopwatch preparing;
    ASSIGN_OR_RETURN(const Outputs prepared,
                     preprocessor_.run({{"waveforms", Tensor::borrow_row(samples)},
                                        {"waveforms_lens", Tensor::single<std::int64_t>(std::ssize(samples))}}));
    ASSIGN_OR_RETURN(const Tensor features, prepared.get("features", kMissingOutput));
    ASSIGN_OR_RETURN(const Tensor length, prepared.get("features_lens", kMissingOutput));
    kLog.debug("Preprocessor output: features shape {} ({})", list_text(features.shape()), preparing.elapsed());

    const quenlix::Stopwatch encoding;
    ASSIGN_OR_RETURN(const Outputs encoded, encoder_.run({{"audio_signal", features}, {"length", length}}));
    ASSIGN_OR_RETURN(const Tensor embeddings, encoded.get("encoder_embeddings", kMissingOutput));
    ASSIGN_OR_RETURN(const Tensor mask, encoded.get("encoder_mask", kMissingOutput));
    kLog.debug("Encoder output: embeddings shape {}, mask shape {} ({})", list_text(embeddings.shape()),
               list_text(mask.shape()), encoding.elapsed());
    // Both are kept because every decoder step takes the mask along with the embeddings.
    return Encoding{embeddings, mask};
}

// The order matters, with the source language before the target: German into English puts `<|de|>`
// fourth and `<|en|>` fifth. A language without a token in the vocabulary makes the lookup fail,
// so `transcribe` returns an error instead of falling back to English.
EngineResult<std::vector<TokenId>> CanaryModel::build_prompt(std::string_view source, std::string_view target) const {
    const std::string prompt[] = {
        "<|startofcontext|>",
        "<|startoftranscript|>",
        "<|emo:undefined|>",
        fmt::format("<|{}|>", source),
        fmt::format("<|{}|>", target),
        "<|pnc|>",
        variant() == CanaryVariant::V2 ? "<|itn|>" : "<|noitn|>",
        "<|notimestamp|>",
        "<|nodiarize|>",
    };
    return vocab_.look_up_prompt(prompt);
}

}  // namespace vocalith_engines

/*
 * Turns a recording into text with one ONNX model. Loading settles the model file, vocabulary and
 * blank id; transcription then computes mel features, runs the session, decodes its scores by
 * greedy CTC and joins the token texts. The loaded state is only read afterwards, since
 * `transcribe` is const.
 */
#include "vocalith_engines/onnx/gigaam.h"

#include "base/log.h"
#include "vocalith_engines/decode/ctc.h"
#include "vocalith_engines/decode/sentencepiece.h"
#include "vocalith_engines/features/configs.h"
#include "vocalith_engines/onnx/file_check.h"
#include "vocalith_engines/onnx/model_files.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::gigaam"};
constexpr const char* kModelName = "model";
constexpr const char* kVocabularyFile = "vocab.txt";

}  // namespace

EngineResult<GigaAmModel> GigaAmModel::load(const fs::path& folder) {
    const fs::path model_file = model_file_path(folder, kModelName, ModelVariant::Int8);
    const fs::path vocabulary_file = folder / kVocabularyFile;
    // Both paths are tested before the session is built, so a missing vocabulary fails without
    // that cost.
    RETURN_IF_ERROR(require_path(model_file));
    RETURN_IF_ERROR(require_path(vocabulary_file));

    kLog.info("Loading GigaAM model from {}...", model_file);
    ASSIGN_OR_RETURN(OnnxSession session, build_session(model_file));
    ASSIGN_OR_RETURN(Vocabulary vocabulary, load_vocab(vocabulary_file));
    // Without a blank in the vocabulary, the id just past the last token serves: 33 tokens have
    // ids 0 to 32, so blank is 33.
    const TokenId blank_id = vocabulary.blank_id.value_or(vocabulary.tokens.size());
    kLog.info("Loaded vocabulary with {} tokens, blank_idx={}", vocabulary.tokens.size(), blank_id);
    return GigaAmModel(std::move(session), std::move(vocabulary.tokens), blank_id);
}

EngineResult<void> GigaAmModel::check(const fs::path& folder) {
    return check_model_files({choose_model_file(folder, kModelName, ModelVariant::Int8)}, {folder / kVocabularyFile});
}

EngineResult<TranscriptionResult> GigaAmModel::transcribe(Samples samples) const {
    if (std::ssize(samples) < kGigaAmMelConfig.frame_length) return TranscriptionResult{};
    const FeatureMatrix spectrogram = compute_mel_features(samples, kGigaAmMelConfig);
    kLog.debug("Mel spectrogram shape: [{}, {}]", spectrogram.rows(), spectrogram.cols());

    // Rows are frames here, but the model takes mels first: 100 frames of 64 mels become {1, 64,
    // 100}, with length 100. `features` borrows from `by_mel`, which must therefore outlive the
    // run.
    const FeatureMatrix by_mel = spectrogram.transpose();
    const Tensor features =
        Tensor::borrow(std::span<const float>(by_mel.data(), by_mel.size()), {1, by_mel.rows(), by_mel.cols()});
    const Tensor length = Tensor::single<std::int64_t>(spectrogram.rows());
    ASSIGN_OR_RETURN(const Outputs outputs, session_.run({{"features", features}, {"feature_lengths", length}}));
    ASSIGN_OR_RETURN(const Scores scores, Scores::of(outputs.first()));
    kLog.debug("Log probs shape: {}", list_text(outputs.first().shape()));

    ASSIGN_OR_RETURN(const auto emitted, ctc_greedy_decode(scores, scores.positions(), blank_id_));
    std::string text;
    for (const CtcToken& token : emitted) {
        if (const std::string_view piece = token_text(tokens_, token.id); piece != "<unk>") text += piece;
    }
    return TranscriptionResult{finish_text(text)};
}

}  // namespace vocalith_engines

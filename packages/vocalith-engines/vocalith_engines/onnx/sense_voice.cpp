/*
 * Transcribes a recording with a CTC model in one run: mel features are stacked into wider frames,
 * normalised where the model has values for it, scored by the session and decoded greedily into
 * text with a segment per token. `load` reads the settings from the model's metadata, and they
 * steer the later steps. Above all, `is_nano` decides how the tokens are stored, which inputs
 * `run` passes and whether the output begins with query frames.
 */
#include "vocalith_engines/onnx/sense_voice.h"

#include "base/log.h"
#include "base/text.h"
#include "vocalith_engines/decode/ctc.h"
#include "vocalith_engines/decode/sentencepiece.h"
#include "vocalith_engines/features/configs.h"
#include "vocalith_engines/features/lfr.h"
#include "vocalith_engines/onnx/file_check.h"
#include "vocalith_engines/onnx/metadata.h"
#include "vocalith_engines/onnx/model_files.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::sense_voice"};
constexpr const char* kModelName = "model";
constexpr const char* kTokenFile = "tokens.txt";

// SenseVoice first answers four queries (language, emotion, event, normalisation), a frame and a token each.
constexpr std::size_t kQueryFrames = 4;
// Multiplied by the stacking shift, this gives the time between two output frames: 0.06 seconds
// for a shift of 6.
constexpr float kFbankFrameSeconds = 0.01f;
constexpr float kLastTokenSeconds = 0.06f;

TranscriptionResult assemble(std::span<const CtcToken> emitted, const TokenMap& tokens, std::size_t query_frames,
                             float frame_seconds) {
    // The queries' answers are skipped by counting tokens, which relies on each query frame having
    // emitted one. With no query frames this just catches an empty result.
    if (emitted.size() <= query_frames) return {};
    std::string text;
    std::vector<TranscriptionSegment> segments;
    for (const auto& [id, frame] : emitted.subspan(query_frames)) {
        // Greedy CTC emits at most one token per frame, so a token after the first four cannot lie
        // before frame 4 and the difference is not negative. Frame 14 with 4 query frames at 0.06
        // seconds starts at 0.6.
        const float start = static_cast<float>(frame - query_frames) * frame_seconds;
        // Stretches the previous token up to this one, so that just the last token keeps the
        // assumed length.
        if (!segments.empty()) segments.back().end = start;
        segments.push_back({start, start + kLastTokenSeconds, std::string(token_text(tokens, id))});
        text += segments.back().text;
    }
    // Markers are replaced in the joined text alone; the segments keep their tokens as
    // `token_text` gave them.
    return {finish_text(markers_to_spaces(text)), std::move(segments)};
}

}  // namespace

EngineResult<SenseVoiceModel> SenseVoiceModel::load(const fs::path& folder) {
    const fs::path model_file = model_file_path(folder, kModelName, ModelVariant::Int8);
    const fs::path token_file = folder / kTokenFile;
    // Both files are looked for before the session is built, so a missing token file is reported
    // without loading the model first.
    RETURN_IF_ERROR(require_path(model_file));
    RETURN_IF_ERROR(require_path(token_file));

    kLog.info("Loading SenseVoice model from {}...", model_file);
    ASSIGN_OR_RETURN(OnnxSession session, build_session(model_file));
    std::vector<std::string> input_names;
    for (const Port& port : session.inputs()) input_names.push_back(quenlix::quote(port.name));
    kLog.debug("Model inputs: {}", fmt::format("[{}]", fmt::join(input_names, ", ")));

    // Has to come before the tokens are put to use, as `is_nano` tells whether they are in base64.
    ASSIGN_OR_RETURN(Metadata metadata, read_metadata(session));
    kLog.info("Model metadata: vocab_size={}, lfr_window_size={}, lfr_window_shift={}, is_nano={}", metadata.vocab_size,
              metadata.lfr_window_size, metadata.lfr_window_shift, metadata.is_nano);

    ASSIGN_OR_RETURN(TokenMap tokens, load_token_map(token_file));
    if (metadata.is_nano) {
        kLog.info("FunASR Nano model detected, applying base64 decode to tokens");
        decode_base64_tokens(tokens);
    }
    return SenseVoiceModel(std::move(session), std::move(metadata), std::move(tokens));
}

EngineResult<void> SenseVoiceModel::check(const fs::path& folder) {
    return check_model_files({choose_model_file(folder, kModelName, ModelVariant::Int8)}, {folder / kTokenFile});
}

EngineResult<SenseVoiceModel::Metadata> SenseVoiceModel::read_metadata(const OnnxSession& session) {
    const auto read_over_default = [&](const std::string& key, std::int32_t& field) -> EngineResult<void> {
        // The field's present value is handed over as the default, so a missing key leaves the
        // field as it was.
        ASSIGN_OR_RETURN(const auto value, read_metadata_i32(session, key, field));
        field = *value;
        return {};
    };

    Metadata metadata;
    ASSIGN_OR_RETURN(const auto comment, read_metadata_setting(session, "comment"));
    // Found out first, because it decides below which further keys are read.
    metadata.is_nano = comment && quenlix::contains(*comment, "Nano");
    ASSIGN_OR_RETURN(const auto vocab_size, read_metadata_i32(session, "vocab_size"));
    if (!vocab_size) return config_error("Missing required metadata key: vocab_size");
    metadata.vocab_size = *vocab_size;
    RETURN_IF_ERROR(read_over_default("blank_id", metadata.blank_id));
    RETURN_IF_ERROR(read_over_default("lfr_window_size", metadata.lfr_window_size));
    RETURN_IF_ERROR(read_over_default("lfr_window_shift", metadata.lfr_window_shift));
    RETURN_IF_ERROR(read_over_default("normalize_samples", metadata.normalize_samples));
    // The remaining keys concern the language, the text normalisation and the feature
    // normalisation. `run` passes neither of the first two to such a model.
    if (metadata.is_nano) return metadata;

    RETURN_IF_ERROR(read_over_default("with_itn", metadata.with_itn));
    RETURN_IF_ERROR(read_over_default("without_itn", metadata.without_itn));
    for (const std::string language : {"auto", "zh", "en", "ja", "ko", "yue"}) {
        ASSIGN_OR_RETURN(const auto id, read_metadata_i32(session, "lang_" + language));
        // A language without a key gets no entry, and `run` then rejects it as unknown.
        if (id) metadata.language_ids[language] = *id;
    }
    // The built-in ids apply only when the model names none of the languages; a partial list is
    // not filled up.
    if (metadata.language_ids.empty()) {
        metadata.language_ids = {{"auto", 0}, {"zh", 3}, {"en", 4}, {"yue", 7}, {"ja", 11}, {"ko", 12}};
    }
    ASSIGN_OR_RETURN(const auto neg_mean, read_metadata_floats(session, "neg_mean"));
    ASSIGN_OR_RETURN(const auto inv_stddev, read_metadata_floats(session, "inv_stddev"));
    if (neg_mean) metadata.neg_mean = *neg_mean;
    if (inv_stddev) metadata.inv_stddev = *inv_stddev;
    return metadata;
}

EngineResult<TranscriptionResult> SenseVoiceModel::transcribe(Samples samples, std::string_view language,
                                                              InverseTextNormalization normalization) const {
    const FeatureMatrix fbank = compute_mel_features(samples, sense_voice_mel_config(metadata_.normalize_samples != 0));
    kLog.debug("FBANK features: [{}, {}]", fbank.rows(), fbank.cols());
    ASSIGN_OR_RETURN(FeatureMatrix stacked, apply_lfr(fbank, metadata_.lfr_window_size, metadata_.lfr_window_shift));
    kLog.debug("After LFR: [{}, {}]", stacked.rows(), stacked.cols());
    // A recording too short to give a stacked frame has an empty result, and the model is not run.
    if (stacked.rows() == 0) return TranscriptionResult{};
    // An empty `neg_mean` means that the features go to the model without this normalisation.
    if (!metadata_.neg_mean.empty()) RETURN_IF_ERROR(apply_cmvn(stacked, metadata_.neg_mean, metadata_.inv_stddev));

    // The tensor borrows the matrix, so `stacked` must stay alive and unchanged until the run is
    // over. The leading 1 is the batch.
    const Tensor features =
        Tensor::borrow(std::span<const float>(stacked.data(), stacked.size()), {1, stacked.rows(), stacked.cols()});
    ASSIGN_OR_RETURN(const Outputs outputs, run(features, language, normalization));
    ASSIGN_OR_RETURN(const Scores scores, Scores::of(outputs.first()));
    kLog.debug("Logits shape: {}", list_text(outputs.first().shape()));

    const std::size_t query_frames = metadata_.is_nano ? 0 : kQueryFrames;
    // The query frames come on top of the stacked ones: 100 rows are decoded as 104 positions. A
    // nano model has no queries, and its output is read to the end.
    const std::size_t frames = metadata_.is_nano ? scores.positions() : stacked.rows() + query_frames;
    ASSIGN_OR_RETURN(const auto emitted, ctc_greedy_decode(scores, frames, metadata_.blank_id));
    return assemble(emitted, tokens_, query_frames,
                    static_cast<float>(metadata_.lfr_window_shift) * kFbankFrameSeconds);
}

EngineResult<Outputs> SenseVoiceModel::run(const Tensor& features, std::string_view language,
                                           InverseTextNormalization normalization) const {
    std::vector<Tensor> tensors{features};
    if (!metadata_.is_nano) {
        const auto entry = metadata_.language_ids.find(language);
        // The entry is read further down only for a language that is not empty, and this check has
        // made sure that it exists by then.
        if (!language.empty() && entry == metadata_.language_ids.end()) {
            return config_error("Unknown language: {}", language);
        }
        const bool normalize = normalization == InverseTextNormalization::On;
        // Counts the stacked frames without the query frames. The pushes must keep this order,
        // since the tensors are matched to the inputs by position.
        tensors.push_back(Tensor::single(static_cast<std::int32_t>(features.shape()[1])));
        // An empty language is sent as 0, whatever ids the metadata gives.
        tensors.push_back(Tensor::single(language.empty() ? 0 : entry->second));
        tensors.push_back(Tensor::single(normalize ? metadata_.with_itn : metadata_.without_itn));
    }

    // The exports name their inputs as they like; the order is what they agree on.
    const std::vector<Port>& ports = session_.inputs();
    // Further inputs of the model would go unfed here; what matters is that the indexing below
    // stays in range.
    if (ports.size() < tensors.size()) {
        return inference_error("The model has {} inputs, expected {}", ports.size(), tensors.size());
    }
    std::vector<Input> inputs;
    // The size before the push is the index of the current tensor, so the first goes to port 0.
    // The name pointers belong to the session's ports, which outlast the run.
    for (const Tensor& tensor : tensors) inputs.push_back({ports[inputs.size()].name.c_str(), tensor});
    return session_.run(inputs);
}

}  // namespace vocalith_engines

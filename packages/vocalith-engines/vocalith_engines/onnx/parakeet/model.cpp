/*
 * Turns a recording into text and sentence segments with three ONNX sessions. `transcribe` puts
 * silence in front and calls `recognize`, which runs the preprocessor and the encoder and passes
 * the encoded frames to `decode`. That runs the decoder-joint session frame by frame, feeding back
 * the last token and two state tensors, and `choose_token` picks the winner of each run. The timed
 * tokens hold views into the model's own token list, so they must not outlive the model.
 */
#include "vocalith_engines/onnx/parakeet/model.h"

#include <algorithm>

#include "base/log.h"
#include "vocalith_engines/decode/sentencepiece.h"
#include "vocalith_engines/onnx/file_check.h"
#include "vocalith_engines/onnx/model_files.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::parakeet"};
constexpr const char* kEncoderName = "encoder-model";
constexpr const char* kDecoderJointName = "decoder_joint-model";
constexpr const char* kPreprocessorFile = "nemo128.onnx";
constexpr const char* kVocabularyFile = "vocab.txt";

constexpr std::size_t kPaddingSamples = 4000;
// Derived from the sample count, so that the shift that `transcribe` takes off the times follows a
// change of the padding.
constexpr float kPaddingSeconds = static_cast<float>(kPaddingSamples) / kSampleRate;
// The time between two encoder frames: a token emitted at frame 25 is timed at 2.0 seconds.
constexpr float kFrameSeconds = 0.08f;
// Bounds the inner loop of `decode`, which would not end on a frame for which blank never wins.
constexpr int kMostTokensPerFrame = 10;

// Makes a zero state in the size that the model declares for the input. The second dimension is
// the batch and is set to 1 whatever the model says: a declared {2, -1, 640} gives {2, 1, 640}.
EngineResult<Tensor> initial_state(const OnnxSession& decoder_joint, std::string_view name) {
    const Port* port = decoder_joint.find_input(name);
    if (port == nullptr) return inference_error("Missing input: {}", name);
    if (!port->shape) return inference_error("Failed to get tensor shape for {}", name);
    const Shape& shape = *port->shape;
    if (shape.size() < 3 || shape[0] <= 0 || shape[2] <= 0) {
        return inference_error("{} has the shape {}; expected fixed first and third dimensions", name,
                               list_text(shape));
    }
    return Tensor::zeros({shape[0], 1, shape[2]});
}

/// Unlike in the other engines, the last of equal scores wins. Scores beyond the vocabulary are durations.
EngineResult<std::int32_t> choose_token(const Tensor& logits, std::size_t vocabulary_size, std::int32_t blank_id) {
    ASSIGN_OR_RETURN(const auto values, logits.values<float>());
    // Guards both the access to the first dimension and the division by it below.
    if (logits.shape().empty() || logits.shape()[0] == 0) {
        return inference_error("Logits of shape {} have no batch item", list_text(logits.shape()));
    }
    // Keeps the first batch item, cut to the vocabulary: of 1030 scores for a shape {1, 1, 1,
    // 1030} and 1025 tokens, the first 1025 compete. The result is therefore a valid index into
    // the tokens.
    const auto scores = values.first(std::min<std::size_t>(values.size() / logits.shape()[0], vocabulary_size));
    // Answering blank makes `decode` go on to the next frame.
    if (scores.empty()) return blank_id;
    std::int32_t best = 0;
    for (std::int32_t id = 1; id < std::ssize(scores); ++id) {
        // The negated test is what lets a later equal score win: 0.5, 0.9, 0.9 gives id 2. It also
        // holds when either score is NaN, so a NaN does not keep its place against the score after
        // it.
        if (!(scores[best] > scores[id])) best = id;
    }
    return best;
}

}  // namespace

EngineResult<ParakeetModel> ParakeetModel::load(const fs::path& folder) {
    const fs::path encoder_file = model_file_path(folder, kEncoderName, ModelVariant::Int8);
    const fs::path decoder_joint_file = model_file_path(folder, kDecoderJointName, ModelVariant::Int8);
    ASSIGN_OR_RETURN(OnnxSession encoder, build_session(encoder_file));
    ASSIGN_OR_RETURN(OnnxSession decoder_joint, build_session(decoder_joint_file));
    ASSIGN_OR_RETURN(OnnxSession preprocessor, build_session(folder / kPreprocessorFile));

    ASSIGN_OR_RETURN(Vocabulary vocabulary, load_vocab(folder / kVocabularyFile));
    // `decode` cannot do without the blank: it is the first target and the sign that a frame is
    // finished.
    if (!vocabulary.blank_id) return failure(EngineError::Kind::Io, "Missing <blk> token in vocabulary");
    kLog.info("Loaded vocabulary with {} tokens, blank_idx={}", vocabulary.tokens.size(), *vocabulary.blank_id);
    return ParakeetModel(std::move(encoder), std::move(decoder_joint), std::move(preprocessor),
                         std::move(vocabulary.tokens), *vocabulary.blank_id);
}

EngineResult<void> ParakeetModel::check(const fs::path& folder) {
    // Names the same four files as `load`; a file added to one belongs in the other.
    return check_model_files(
        {choose_model_file(folder, kEncoderName, ModelVariant::Int8),
         choose_model_file(folder, kDecoderJointName, ModelVariant::Int8), folder / kPreprocessorFile},
        {folder / kVocabularyFile});
}

EngineResult<TranscriptionResult> ParakeetModel::transcribe(Samples samples) const {
    // The vector starts out as zeros, which are the silence; the recording follows it.
    std::vector<float> padded(kPaddingSamples);
    padded.insert(padded.end(), samples.begin(), samples.end());
    ASSIGN_OR_RETURN(const auto tokens, recognize(padded));

    std::string text;
    // The full text comes from the tokens themselves, not from the segments, so the way sentences
    // are split does not affect it.
    for (const TimedToken& token : tokens) text += token.text;
    std::vector<TranscriptionSegment> segments = split_sentences(tokens);
    for (TranscriptionSegment& segment : segments) {
        // Takes the times back to the caller's recording. If the padding were 0.25 seconds, 1.0
        // would become 0.75, and 0.16, which lies within the padding, would become 0 rather than
        // negative.
        segment.start = std::max(segment.start - kPaddingSeconds, 0.0f);
        segment.end = std::max(segment.end - kPaddingSeconds, 0.0f);
    }
    return TranscriptionResult{tidy_spaces(text), std::move(segments)};
}

EngineResult<std::vector<TimedToken>> ParakeetModel::recognize(Samples waveform) const {
    // Borrows the samples, so the caller's buffer has to live until the preprocessor has run.
    const Tensor waveforms = Tensor::borrow_row(waveform);
    const Tensor waveforms_lens = Tensor::single<std::int64_t>(std::ssize(waveform));
    ASSIGN_OR_RETURN(const Outputs prepared,
                     preprocessor_.run({{"waveforms", waveforms}, {"waveforms_lens", waveforms_lens}}));
    ASSIGN_OR_RETURN(const Tensor features, prepared.get("features"));
    ASSIGN_OR_RETURN(const Tensor features_lens, prepared.get("features_lens"));

    ASSIGN_OR_RETURN(const Outputs outputs, encoder_.run({{"audio_signal", features}, {"length", features_lens}}));
    ASSIGN_OR_RETURN(const Tensor encoded, outputs.get("outputs"));
    ASSIGN_OR_RETURN(const Tensor encoded_lengths, outputs.get("encoded_lengths"));
    ASSIGN_OR_RETURN(const auto lengths, encoded_lengths.values<std::int64_t>());
    RETURN_IF_ERROR(encoded.expect_rank(3));
    // Only the first batch item is decoded; this makes sure that it and its length exist.
    if (encoded.shape()[0] == 0 || lengths.empty()) return inference_error("No transcription result returned");
    return decode(encoded, lengths.front());
}

EngineResult<std::vector<TimedToken>> ParakeetModel::decode(const Tensor& encoded, std::int64_t length) const {
    ASSIGN_OR_RETURN(const auto encodings, encoded.values<float>());
    const std::int64_t width = encoded.shape()[1];
    const std::int64_t frames = encoded.shape()[2];
    // `length` drives the loop below. Keeping it within `frames` keeps the index into `encodings`
    // within a row.
    if (length < 0 || length > frames || (length > 0 && encodings.empty())) {
        return inference_error("Encoded length {} does not fit the shape {}", length, list_text(encoded.shape()));
    }
    ASSIGN_OR_RETURN(Tensor state_1, initial_state(decoder_joint_, "input_states_1"));
    ASSIGN_OR_RETURN(Tensor state_2, initial_state(decoder_joint_, "input_states_2"));
    const Tensor target_length = Tensor::single<std::int32_t>(1);
    // No token has been emitted yet, so the blank stands in for the previous one.
    Tensor target = Tensor::single(blank_id_, {1, 1});

    std::vector<TimedToken> tokens;
    for (std::int64_t frame = 0; frame < length; ++frame) {
        std::vector<float> column(width);
        // The values of one frame lie `frames` apart, as time is the last dimension. With 3 rows
        // and 5 frames, frame 2 gathers the values at 2, 7 and 12.
        for (std::int64_t row = 0; row < width; ++row) column[row] = encodings[row * frames + frame];
        const Tensor encoding = Tensor::own(std::move(column), {1, width, 1});

        // The same frame is run again after each token, as it may hold several; they then share
        // one start time.
        for (int emitted = 0; emitted < kMostTokensPerFrame; ++emitted) {
            ASSIGN_OR_RETURN(const Outputs outputs, decoder_joint_.run({{"encoder_outputs", encoding},
                                                                        {"targets", target},
                                                                        {"target_length", target_length},
                                                                        {"input_states_1", state_1},
                                                                        {"input_states_2", state_2}}));
            ASSIGN_OR_RETURN(const Tensor logits, outputs.get("outputs"));
            ASSIGN_OR_RETURN(Tensor next_state_1, outputs.get("output_states_1"));
            ASSIGN_OR_RETURN(Tensor next_state_2, outputs.get("output_states_2"));
            ASSIGN_OR_RETURN(const std::int32_t token, choose_token(logits, tokens_.size(), blank_id_));
            // Leaves the target and the states as they were after the last emitted token, and
            // drops the new states of this run. The next frame goes on from there.
            if (token == blank_id_) break;

            tokens.push_back({tokens_[token], static_cast<float>(frame) * kFrameSeconds});
            // The target and both states move on together, since the next run must see the history
            // that ends with this token.
            target = Tensor::single(token, {1, 1});
            state_1 = std::move(next_state_1);
            state_2 = std::move(next_state_2);
        }
    }
    return tokens;
}

}  // namespace vocalith_engines

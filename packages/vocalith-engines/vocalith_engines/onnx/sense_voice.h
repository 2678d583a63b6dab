#pragma once

#include <map>

#include "vocalith_engines/decode/tokens.h"
#include "vocalith_engines/onnx/session.h"
#include "vocalith_engines/transcription.h"

namespace vocalith_engines {

/// Whether numbers and punctuation are written as in print.
enum class InverseTextNormalization { Off, On };

/// SenseVoice and FunASR Nano: stacked filterbank features into one model, decoded by greedy CTC.
class SenseVoiceModel {
public:
    static EngineResult<SenseVoiceModel> load(const fs::path& folder);
    /// Whether `load` would find its files, told without building a session (see `check_onnx_file`).
    static EngineResult<void> check(const fs::path& folder);

    /// `language` is "auto", "zh", "en", "ja", "ko", "yue" or empty. The segments are one for each token.
    EngineResult<TranscriptionResult> transcribe(Samples samples, std::string_view language,
                                                 InverseTextNormalization normalization) const;

private:
    struct Metadata {
        bool is_nano = false;
        std::int32_t vocab_size = 0;
        std::int32_t blank_id = 0;
        std::int32_t lfr_window_size = 7;
        std::int32_t lfr_window_shift = 6;
        std::int32_t normalize_samples = 0;
        std::int32_t with_itn = 14;
        std::int32_t without_itn = 15;
        std::map<std::string, std::int32_t, std::less<>> language_ids;
        std::vector<float> neg_mean;
        std::vector<float> inv_stddev;
    };

    SenseVoiceModel(OnnxSession session, Metadata metadata, TokenMap tokens)
        : session_(std::move(session)), metadata_(std::move(metadata)), tokens_(std::move(tokens)) {}

    static EngineResult<Metadata> read_metadata(const OnnxSession& session);
    EngineResult<Outputs> run(const Tensor& features, std::string_view language,
                              InverseTextNormalization normalization) const;

    OnnxSession session_;
    Metadata metadata_;
    TokenMap tokens_;
};

}  // namespace vocalith_engines

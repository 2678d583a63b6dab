#pragma once

#include "vocalith_engines/decode/tokens.h"
#include "vocalith_engines/onnx/session.h"
#include "vocalith_engines/transcription.h"

namespace vocalith_engines {

struct CohereOptions {
    std::size_t max_new_tokens = 512;
    /// English when absent, "auto" or unknown to the model.
    std::optional<std::string> language;
    /// The model cannot translate; asking for it only logs a warning.
    bool translate = false;
};

/// Cohere: a waveform encoder, and a decoder with a cache of fixed length that is run greedily from a prompt.
class CohereModel {
public:
    static EngineResult<CohereModel> load(const fs::path& folder);
    /// Whether `load` would find its files, told without building a session (see `check_onnx_file`).
    static EngineResult<void> check(const fs::path& folder);

    EngineResult<TranscriptionResult> transcribe(Samples samples, const CohereOptions& options = {}) const;

private:
    CohereModel(OnnxSession encoder, OnnxSession decoder, std::vector<std::string> tokens);

    std::vector<TokenId> build_prompt(std::string_view language) const;
    EngineResult<std::vector<TokenId>> generate(Samples samples, std::span<const TokenId> prompt,
                                                std::size_t max_tokens) const;

    OnnxSession encoder_;
    OnnxSession decoder_;
    std::vector<std::string> tokens_;
    std::unordered_map<std::string, TokenId> ids_;
};

}  // namespace vocalith_engines

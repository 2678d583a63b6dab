#pragma once

#include "vocalith_engines/decode/tokens.h"
#include "vocalith_engines/onnx/session.h"
#include "vocalith_engines/transcription.h"

namespace vocalith_engines {

/// GigaAM: a log-mel spectrogram into one model, decoded by greedy CTC.
class GigaAmModel {
public:
    static EngineResult<GigaAmModel> load(const fs::path& folder);
    /// Whether `load` would find its files, told without building a session (see `check_onnx_file`).
    static EngineResult<void> check(const fs::path& folder);

    EngineResult<TranscriptionResult> transcribe(Samples samples) const;

private:
    GigaAmModel(OnnxSession session, std::vector<std::string> tokens, TokenId blank_id)
        : session_(std::move(session)), tokens_(std::move(tokens)), blank_id_(blank_id) {}

    OnnxSession session_;
    std::vector<std::string> tokens_;
    TokenId blank_id_;
};

}  // namespace vocalith_engines

#pragma once

#include "vocalith_engines/decode/tokens.h"
#include "vocalith_engines/onnx/session.h"
#include "vocalith_engines/transcription.h"

namespace vocalith_engines {

/// Moonshine: a waveform encoder, and a merged decoder that is run greedily with a growing cache.
class MoonshineModel {
public:
    static EngineResult<MoonshineModel> load(const fs::path& folder);
    /// Whether `load` would find its files, told without building a session (see `check_onnx_file`).
    static EngineResult<void> check(const fs::path& folder);

    /// The recording must last from 0.1 to 64 seconds.
    EngineResult<TranscriptionResult> transcribe(Samples samples) const;

private:
    MoonshineModel(OnnxSession encoder, OnnxSession decoder, TokenMap pieces)
        : encoder_(std::move(encoder)), decoder_(std::move(decoder)), pieces_(std::move(pieces)) {}

    /// The start token, then at most `max_length` more.
    EngineResult<std::vector<TokenId>> generate(Samples samples, std::size_t max_length) const;

    OnnxSession encoder_;
    OnnxSession decoder_;
    TokenMap pieces_;
};

}  // namespace vocalith_engines

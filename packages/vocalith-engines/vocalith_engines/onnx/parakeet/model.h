#pragma once

#include "vocalith_engines/decode/tokens.h"
#include "vocalith_engines/onnx/parakeet/sentences.h"
#include "vocalith_engines/onnx/session.h"
#include "vocalith_engines/transcription.h"

namespace vocalith_engines {

/// Parakeet: a preprocessor, an encoder, and a transducer that is run greedily over the encoder's frames.
class ParakeetModel {
public:
    static EngineResult<ParakeetModel> load(const fs::path& folder);
    /// Whether `load` would find its files, told without building a session (see `check_onnx_file`).
    static EngineResult<void> check(const fs::path& folder);

    /// Puts the silence that the model needs in front by itself. The segments are sentences.
    EngineResult<TranscriptionResult> transcribe(Samples samples) const;

private:
    ParakeetModel(OnnxSession encoder, OnnxSession decoder_joint, OnnxSession preprocessor,
                  std::vector<std::string> tokens, std::int32_t blank_id)
        : encoder_(std::move(encoder)),
          decoder_joint_(std::move(decoder_joint)),
          preprocessor_(std::move(preprocessor)),
          tokens_(std::move(tokens)),
          blank_id_(blank_id) {}

    EngineResult<std::vector<TimedToken>> recognize(Samples waveform) const;
    EngineResult<std::vector<TimedToken>> decode(const Tensor& encoded, std::int64_t length) const;

    OnnxSession encoder_;
    OnnxSession decoder_joint_;
    OnnxSession preprocessor_;
    std::vector<std::string> tokens_;
    std::int32_t blank_id_;
};

}  // namespace vocalith_engines

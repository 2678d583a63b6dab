#pragma once

#include "vocalith_engines/onnx/moonshine/streaming_config.h"
#include "vocalith_engines/onnx/session.h"
#include "vocalith_engines/transcription.h"

namespace vocalith_engines {

/// Runs the frontend over the recording, chunk by chunk. The features have the shape (1, frames, encoder_dim).
EngineResult<Tensor> run_streaming_frontend(const OnnxSession& frontend, const StreamingConfig& config,
                                            Samples samples);

}  // namespace vocalith_engines

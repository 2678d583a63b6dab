#pragma once

#include "vocalith_engines/error.h"

namespace vocalith_engines {

/// Whether the file holds an ONNX model, or a model in ONNX Runtime's own format, as far as its framing tells: an
/// empty, cut short or foreign file fails. It costs a few small reads, where building a session reads every weight.
EngineResult<void> check_onnx_file(const fs::path& path);

/// Fails as a load would on a missing file, and on an ONNX file that `check_onnx_file` refuses.
EngineResult<void> check_model_files(std::initializer_list<fs::path> onnx_files,
                                     std::initializer_list<fs::path> other_files);

}  // namespace vocalith_engines

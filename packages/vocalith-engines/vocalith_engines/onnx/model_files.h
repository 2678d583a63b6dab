#pragma once

#include <string>
#include <string_view>

#include "vocalith_engines/error.h"

namespace vocalith_engines {

/// How a model file is quantised.
enum class ModelVariant { None, Fp16, Int8, Int4 };

/// "model.int8.onnx" from "model", `Int8` and "onnx".
std::string model_file_name(std::string_view base_name, ModelVariant variant, std::string_view extension);

/// The variant's file when it exists, else the plain one, which may not exist either.
fs::path choose_model_file(const fs::path& folder, std::string_view base_name, ModelVariant variant);

/// `choose_model_file`, logging the choice for a load.
fs::path model_file_path(const fs::path& folder, std::string_view base_name, ModelVariant variant);

/// Fails with the model-not-found error.
EngineResult<void> require_path(const fs::path& path);

/// These fail with the I/O error; the text must be UTF-8.
EngineResult<std::string> read_model_bytes(const fs::path& path);
EngineResult<std::string> read_model_text(const fs::path& path);

}  // namespace vocalith_engines

/*
 * Defines the error that engine operations return in place of exceptions, and the result type that
 * carries either a value or that error. Helpers build a failure of a given kind from a formatted
 * message, and a failure converts to a result of whatever value type the caller returns. A
 * formatter lets fmt print the error directly.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/path.h"
#include "base/result.h"

namespace vocalith_engines {

namespace fs = std::filesystem;

/// Why an engine operation failed. Its display text is what fmt prints for it.
struct EngineError {
    enum class Kind { ModelNotFound, Inference, Audio, Config, Io, OnnxRuntime };

    Kind kind;
    std::string detail;

    std::string text() const;
};

template <typename T>
using EngineResult = quenlix::Result<T, EngineError>;

using Failure = tl::unexpected<EngineError>;

// Building a failure reports nothing by itself; it has to be returned, hence nodiscard.
[[nodiscard]] Failure failure(EngineError::Kind kind, std::string detail);
[[nodiscard]] Failure model_not_found(const fs::path& path);

template <typename... Arguments>
[[nodiscard]] Failure inference_error(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    return failure(EngineError::Kind::Inference, fmt::format(format, std::forward<Arguments>(arguments)...));
}

template <typename... Arguments>
[[nodiscard]] Failure config_error(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    return failure(EngineError::Kind::Config, fmt::format(format, std::forward<Arguments>(arguments)...));
}

/// For the engines that report whatever ONNX Runtime refuses as an inference error.
template <typename T>
EngineResult<T> runtime_as_inference(EngineResult<T> result) {
    using enum EngineError::Kind;
    // Only the kind changes: the detail stays, but text() now puts "inference error: " before it.
    if (!result && result.error().kind == OnnxRuntime) result.error().kind = Inference;
    return result;
}

}  // namespace vocalith_engines

// Inheriting the string formatter brings its format options, such as width and alignment.
template <>
struct fmt::formatter<vocalith_engines::EngineError> : fmt::formatter<std::string_view> {
    auto format(const vocalith_engines::EngineError& error, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(error.text(), context);
    }
};

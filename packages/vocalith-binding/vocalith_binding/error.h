#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"

namespace vocalith_binding {

struct RunResult;

/// Why a call into the native library failed. Its display text is what fmt prints for it.
struct BindingError {
    enum class Kind {
        InvalidArgument,
        NotImplemented,
        ModelFileNotFound,
        ModelLoadFailed,
        OutOfMemory,
        Backend,
        UnsupportedRequest,
        AbiMismatch,
        InputTooLong,
        Aborted,
        Truncated,
        VersionMismatch,
        InteriorNul,
        ModelBusy,
        Other,
    };

    Kind kind;
    std::string message;
    /// What an aborted or truncated run had produced.
    std::shared_ptr<const RunResult> partial_result;

    std::string text() const;
};

template <typename T>
using BindingResult = quenlix::Result<T, BindingError>;

[[nodiscard]] tl::unexpected<BindingError> failure(BindingError::Kind kind, std::string message);

/// The context, if there is one, leads the message.
BindingResult<void> check_status(std::uint32_t status, std::string_view context = {});

}  // namespace vocalith_binding

template <>
struct fmt::formatter<vocalith_binding::BindingError> : fmt::formatter<std::string_view> {
    auto format(const vocalith_binding::BindingError& error, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(error.text(), context);
    }
};

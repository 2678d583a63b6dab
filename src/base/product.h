#pragma once

#include <string_view>

namespace quenlix {

inline constexpr std::string_view kProductName = "Quenlix";

/// Names the per-user folders.
inline constexpr std::string_view kApplicationIdentifier = "com.brovane.quenlix";

/// The exit code of every fatal start-up error.
inline constexpr int kFatalExitCode = 101;

std::string_view product_version();

}  // namespace quenlix

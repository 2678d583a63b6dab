#pragma once

#include <string_view>

#include "base/result.h"

namespace quenlix {

/// Checks a minisign signature of `content`. Signature and key are each a whole minisign file, in Base64.
Result<void> verify_minisign(std::string_view content, std::string_view signature, std::string_view public_key);

}  // namespace quenlix

#pragma once

#include <string>
#include <string_view>

namespace quenlix {

/// Between our UTF-8 and the system's UTF-16. Anything malformed becomes U+FFFD.
std::wstring to_wide(std::string_view text);
std::string from_wide(std::wstring_view text);

}  // namespace quenlix

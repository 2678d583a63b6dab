#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/windows/win32.h"

namespace quenlix::platform {

/// Names a value of the registry. One that is absent, unreadable or of another type reads as none.
struct RegistryValue {
    HKEY root;
    const wchar_t* key;
    const wchar_t* name;

    std::optional<std::uint32_t> read_number() const;

    /// Variables are not expanded, and the strings of a list are joined by line feeds.
    std::optional<std::string> read_text() const;

    Result<void> write_text(std::string_view text) const;

    /// Not an error when it is absent.
    Result<void> remove() const;
};

}  // namespace quenlix::platform

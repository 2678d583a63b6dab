#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quenlix::platform {

/// Encrypts small secrets so that only this user on this machine can read them: DPAPI in user scope, without any
/// prompt, on Windows; a key file in the user's configuration folder on Linux. Safe on any thread.
/// Both directions take and give raw bytes, and no error text quotes them.
class DataProtection {
public:
    virtual ~DataProtection() = default;

    virtual Result<std::string> protect(std::string_view secret) const = 0;

    /// Fails for bytes that were altered, or protected by another user or machine.
    virtual Result<std::string> unprotect(std::string_view protected_bytes) const = 0;
};

/// Touches nothing until a secret is protected.
std::unique_ptr<DataProtection> create_data_protection();

}  // namespace quenlix::platform

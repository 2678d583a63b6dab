#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/json_fwd.h"
#include "platform/data_protection.h"

namespace quenlix {

/// Turns the API keys inside a stored settings value from their form at rest into plain keys, and back.
/// Not safe on two threads at once.
class ApiKeyVault {
public:
    explicit ApiKeyVault(std::unique_ptr<platform::DataProtection> protection) : protection_(std::move(protection)) {}

    /// A key that cannot be unprotected reads as empty. Returns whether any key was stored unprotected.
    bool unprotect_keys(Json& stored);

    /// A key that cannot be protected is left out: none is ever stored plain.
    void protect_keys(Json& stored);

private:
    std::string protected_form(const std::string& provider_id, const std::string& key);

    std::unique_ptr<platform::DataProtection> protection_;
    /// The stored forms that could not be read, by provider. They stay in the file until the user enters another key,
    /// because a portable folder may go back to the machine that can read them.
    std::map<std::string, std::string> unreadable_;
};

}  // namespace quenlix

/*
 * Rewrites the API keys inside a settings JSON value in place, in either direction, through one
 * shared visitor. Unprotecting records the forms it cannot read, and protecting writes them back
 * or drops them, so one vault object has to do both for an unreadable key to survive a save.
 */
#include "settings/api_key_vault.h"

#include "base/crypto.h"
#include "base/json.h"
#include "settings/logging.h"

namespace quenlix {
namespace {

/// Followed by the protected bytes in Base64.
constexpr std::string_view kProtectedMarker = "quenlix-protected:";

// A missing member, or one that is no object, is left alone, as are entries that are not strings.
void for_each_key(Json& stored, const std::function<void(const std::string& provider_id, std::string& key)>& visit) {
    const auto keys = stored.find("post_process_api_keys");
    if (keys == stored.end() || !keys->is_object()) return;
    for (auto& [provider_id, key] : keys->get_ref<Json::object_t&>()) {
        if (key.is_string()) visit(provider_id, key.get_ref<std::string&>());
    }
}

}  // namespace

bool ApiKeyVault::unprotect_keys(Json& stored) {
    bool found_plain_key = false;
    for_each_key(stored, [&](const std::string& provider_id, std::string& key) {
        if (!key.starts_with(kProtectedMarker)) {
            // An empty text means that no key is set, so it does not count as a plain one.
            found_plain_key |= !key.empty();
            return;
        }
        const auto bytes = base64_decode(key.substr(kProtectedMarker.size()));
        const auto plain = bytes ? protection_->unprotect(*bytes) : fail("the value is damaged");
        if (!plain) {
            kSettingsLog.warn("Cannot read the stored API key of provider '{}': {}", provider_id, plain.error());
            // `key` still holds the marker and the Base64 text here; the assignment below
            // overwrites it.
            unreadable_[provider_id] = key;
        }
        key = plain.value_or("");
    });
    return found_plain_key;
}

void ApiKeyVault::protect_keys(Json& stored) {
    for_each_key(stored,
                 [&](const std::string& provider_id, std::string& key) { key = protected_form(provider_id, key); });
}

std::string ApiKeyVault::protected_form(const std::string& provider_id, const std::string& key) {
    if (!key.empty()) {
        const auto bytes = protection_->protect(key);
        if (bytes) {
            unreadable_.erase(provider_id);
            return std::string(kProtectedMarker) + base64_encode(*bytes);
        }
        kSettingsLog.error("The API key of provider '{}' cannot be protected and is not saved: {}", provider_id,
                           bytes.error());
    }
    // Reached for an empty key as well as after a failed protection.
    const auto kept = unreadable_.find(provider_id);
    return kept == unreadable_.end() ? "" : kept->second;
}

}  // namespace quenlix

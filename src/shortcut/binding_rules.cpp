/*
 * Decides which bindings are registered outside a recording and which back end's rules a shortcut
 * text has to meet.
 */
#include "shortcut/binding_rules.h"

#include "settings/defaults.h"
#include "shortcut/global_shortcut_impl.h"
#include "shortcut/qk_keys.h"

namespace quenlix {

bool is_standing(std::string_view id, const AppSettings& settings) {
    return id != kCancelBindingId && (id != kPostProcessBindingId || settings.post_process_enabled);
}

std::vector<ShortcutBinding> start_up_bindings(const AppSettings& settings) {
    std::vector<ShortcutBinding> bindings;
    for (const auto& [id, fallback] : default_bindings()) {
        // Goes by the default ids, and at() throws if the settings lack one of them.
        if (is_standing(id, settings)) bindings.push_back(settings.bindings.at(id));
    }
    return bindings;
}

Result<void> validate_shortcut_for_implementation(std::string_view shortcut, KeyboardImplementation implementation) {
    if (implementation == KeyboardImplementation::QuenKeys) return validate_shortcut_for_quen_keys(shortcut);
    // The parsed shortcut is dropped, since the result only says whether the text is valid.
    RETURN_IF_ERROR(validate_shortcut_for_global_service(shortcut));
    return {};
}

}  // namespace quenlix

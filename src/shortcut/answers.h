/*
 * Defines two answers about shortcut settings, each paired with a constexpr describe() that ties
 * field names to member pointers.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/describe.h"
#include "settings/app_settings.h"

namespace quenlix {

// An answer counts as a failure until `success` is set; binding and error are both absent at
// first.
struct BindingResponse {
    bool success = false;
    /// As it was stored.
    std::optional<ShortcutBinding> binding;
    std::optional<std::string> error;
};

constexpr auto describe(Type<BindingResponse>) {
    using Self = BindingResponse;
    // The names are separate strings, so renaming a member does not change its described name, and
    // a new member must be listed here to be described.
    return record("BindingResponse", field("success", &Self::success), field("binding", &Self::binding),
                  field("error", &Self::error));
}

struct ImplementationChangeResult {
    // Unlike in BindingResponse, the default is success, with no binding reset.
    bool success = true;
    std::vector<std::string> reset_bindings;
};

constexpr auto describe(Type<ImplementationChangeResult>) {
    using Self = ImplementationChangeResult;
    return documented(record("ImplementationChangeResult", field("success", &Self::success),
                             documented(field("reset_bindings", &Self::reset_bindings),
                                        "List of binding IDs that were reset to defaults due to incompatibility")),
                      "Result of changing keyboard implementation");
}

}  // namespace quenlix

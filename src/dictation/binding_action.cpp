/*
 * Writes one info line for each start and stop, with the binding id, the shortcut and the product
 * name, and touches nothing else.
 */
#include "dictation/binding_action.h"

#include "base/product.h"
#include "dictation/dictation_log.h"

namespace quenlix {

void TestAction::start(const std::string& binding_id, const std::string& shortcut) const {
    kActionsLog.info("Shortcut ID '{}': Started - {} (App: {})", binding_id, shortcut, kProductName);
}

void TestAction::stop(const std::string& binding_id, const std::string& shortcut) const {
    kActionsLog.info("Shortcut ID '{}': Stopped - {} (App: {})", binding_id, shortcut, kProductName);
}

}  // namespace quenlix

/*
 * Picks the platform call by the flag. The caller gets no result, so the warning names the state
 * that was asked for.
 */
#include "shell/autostart.h"

#include "base/log.h"
#include "platform/autostart.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::autostart"};

}  // namespace

void apply_autostart_setting(bool enabled) {
    const auto applied = enabled ? platform::enable_autostart() : platform::disable_autostart();
    if (!applied) kLog.warn("Failed to apply autostart setting (enabled={}): {}", enabled, applied.error());
}

}  // namespace quenlix

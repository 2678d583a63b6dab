#pragma once

namespace quenlix {

/// Brings the system's start-at-login entry in line with the setting. A failure is only logged.
void apply_autostart_setting(bool enabled);

}  // namespace quenlix

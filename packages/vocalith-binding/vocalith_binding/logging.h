#pragma once

namespace vocalith_binding {

/// From now on the library's log lines reach the program's log.
void install_log_callback();

}  // namespace vocalith_binding

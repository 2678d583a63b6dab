#pragma once

#include "base/result.h"

namespace quenlix::platform {

/// Makes the system start this executable, without arguments, when the user logs in.
Result<void> enable_autostart();

/// Not an error when it was not enabled.
Result<void> disable_autostart();

}  // namespace quenlix::platform

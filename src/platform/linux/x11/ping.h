#pragma once

#include "platform/linux/x11/connection.h"

namespace quenlix::platform::x11 {

/// Waits until the application that has the focus has worked through the events that it has been sent so far.
/// One that cannot tell is given a moment.
void wait_for_focused_application(const Connection& connection);

}  // namespace quenlix::platform::x11

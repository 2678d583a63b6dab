#pragma once

#include <X11/Xlib.h>

#include "base/handle.h"
#include "base/result.h"

namespace lumbo_keys::x11 {

using Connection = quenlix::Handle<Display, XCloseDisplay>;

/// A connection to $DISPLAY on which a refused grab does not reach the process's error handler.
quenlix::Result<Connection> open_connection();

/// Waits for the server, and tells whether it has refused a grab of this thread since the last call.
bool grab_was_refused(Display* display);

}  // namespace lumbo_keys::x11

#include "lumbo_keys/platform/linux/connection.h"

#include <utility>

#include <X11/Xlibint.h>

namespace lumbo_keys::x11 {
namespace {

thread_local bool refused = false;

Bool note_refusal(Display*, XErrorEvent*, xError*) {
    refused = true;
    return False;
}

}  // namespace

quenlix::Result<Connection> open_connection() {
    Connection connection(XOpenDisplay(nullptr));
    if (!connection) return quenlix::fail("cannot open the X display");
    // XSetErrorHandler would take the handler of the whole process away from the toolkit.
    XESetWireToError(connection.get(), BadAccess, note_refusal);
    return connection;
}

bool grab_was_refused(Display* display) {
    XSync(display, False);
    return std::exchange(refused, false);
}

}  // namespace lumbo_keys::x11

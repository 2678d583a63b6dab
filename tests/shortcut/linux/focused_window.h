#pragma once

#include <string>
#include <string_view>

#include "base/handle.h"
#include "base/text.h"
#include "support/eventually.h"
// Last, because Xlib's macros take common names.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

namespace quenlix::testing {

/// Another program's window, which has the focus and lies under the pointer, and the user in front of it.
/// Input is written as strokes: "+Control_L +space -space", "+Button2".
class FocusedWindow {
public:
    FocusedWindow() {
        const Window window = XCreateSimpleWindow(display(), root(), 0, 0, 4000, 4000, 0, 0, 0);
        XSelectInput(display(), window, KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask);
        XkbSetDetectableAutoRepeat(display(), True, nullptr);
        XMapWindow(display(), window);
        XSetInputFocus(display(), window, RevertToParent, CurrentTime);
        // A busy machine must not turn a stroke into several.
        XAutoRepeatOff(display());
        XSync(display(), False);
    }

    /// Through XTest, with no pause between the strokes.
    void send(std::string_view strokes) {
        for (const std::string_view stroke : split_whitespace(strokes)) {
            const bool is_press = stroke.starts_with('+');
            if (stroke.substr(1).starts_with("Button")) {
                XTestFakeButtonEvent(display(), stroke.back() - '0', is_press, 0);
            } else {
                XTestFakeKeyEvent(display(), keycode(stroke.substr(1)), is_press, 0);
            }
        }
        XSync(display(), False);
    }

    /// As `send`, but from the server's own keyboard, as a person's keys come.
    void send_from_keyboard(std::string_view strokes) {
        constexpr XID kXvfbKeyboard = 7;
        XDevice* const keyboard = XOpenDevice(display(), kXvfbKeyboard);
        for (const std::string_view stroke : split_whitespace(strokes)) {
            XTestFakeDeviceKeyEvent(display(), keyboard, keycode(stroke.substr(1)), stroke.starts_with('+'), nullptr, 0,
                                    0);
        }
        XCloseDevice(display(), keyboard);
        XSync(display(), False);
    }

    /// What has arrived since the last call. One more keystroke is sent to mark the end.
    std::string received() {
        send("+F12 -F12");
        std::string strokes;
        const bool complete = eventually([&] {
            while (XPending(display()) > 0) strokes += next_stroke();
            return strokes.ends_with("+F12 -F12 ");
        });
        return complete ? std::string(trim(replace_all(strokes, "+F12 -F12 ", ""))) : "(stuck) " + strokes;
    }

    void repeat_rapidly() {
        XAutoRepeatOn(display());
        XkbSetAutoRepeatRate(display(), XkbUseCoreKbd, 10, 5);
    }

    void stop_repeating() { XAutoRepeatOff(display()); }

    void grab(std::string_view key) {
        XGrabKey(display(), keycode(key), 0, root(), False, GrabModeAsync, GrabModeAsync);
        XSync(display(), False);
    }

private:
    Display* display() const { return display_.get(); }
    Window root() const { return DefaultRootWindow(display()); }

    KeyCode keycode(std::string_view name) const {
        return XKeysymToKeycode(display(), XStringToKeysym(std::string(name).c_str()));
    }

    std::string next_stroke() {
        XEvent event;
        XNextEvent(display(), &event);
        const char sign = event.type == KeyPress || event.type == ButtonPress ? '+' : '-';
        if (event.type == KeyPress || event.type == KeyRelease) {
            return fmt::format("{}{} ", sign, XKeysymToString(XLookupKeysym(&event.xkey, 0)));
        }
        if (event.type == ButtonPress || event.type == ButtonRelease) {
            return fmt::format("{}Button{} ", sign, event.xbutton.button);
        }
        return {};
    }

    Handle<Display, XCloseDisplay> display_{XOpenDisplay(nullptr)};
};

}  // namespace quenlix::testing

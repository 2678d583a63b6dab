#include "lumbo_keys/platform/linux/raw_input.h"

#include <span>

#include <X11/extensions/XInput2.h>

#include "base/scope_exit.h"
#include "base/text.h"

namespace lumbo_keys::x11 {

quenlix::Result<RawInput> RawInput::open() {
    ASSIGN_OR_RETURN(Connection display, open_connection());

    // Before 2.1, raw events stop during anyone's grab.
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(display.get(), &major, &minor) != Success || minor < 1) {
        return quenlix::fail("the X server lacks XInput 2.1");
    }

    // The master devices' events are held back while a grab freezes them, and so stay in step with the grabbed ones.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    for (const int type : {XI_RawKeyPress, XI_RawKeyRelease, XI_RawButtonPress, XI_RawButtonRelease}) {
        XISetMask(bits, type);
    }
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display.get(), DefaultRootWindow(display.get()), &mask, 1);
    XSync(display.get(), False);
    return RawInput(std::move(display));
}

void RawInput::read(const Observer& observe) {
    Display* const display = display_.get();
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (!XGetEventData(display, &event.xcookie)) continue;
        const quenlix::ScopeExit free_data([&] { XFreeEventData(display, &event.xcookie); });

        const auto& raw = *static_cast<const XIRawEvent*>(event.xcookie.data);
        const bool is_key = raw.evtype == XI_RawKeyPress || raw.evtype == XI_RawKeyRelease;
        const bool is_press = raw.evtype == XI_RawKeyPress || raw.evtype == XI_RawButtonPress;
        const Control control{is_key ? Control::Kind::Key : Control::Kind::Button, static_cast<unsigned>(raw.detail)};
        const Motion motion = is_press ? Motion::Press : Motion::Release;
        // Even an overruled event uses up its announcement.
        const bool own = is_own(control, motion, raw.sourceid);
        if (!is_overruled(control, motion, raw.sourceid)) observe(control, motion, raw.time, own);
    }
}

/// XTest tells no sender from another, but the user's keyboard is never this program.
bool RawInput::is_own(Control control, Motion motion, int device) {
    if (control.kind != Control::Kind::Key || !own_keystrokes_->expects(control.code, motion)) return false;
    return is_synthetic(device) && own_keystrokes_->claim(control.code, motion);
}

/// A program that sends Ctrl+V has not let go of the Ctrl key under the user's finger.
bool RawInput::is_overruled(Control control, Motion motion, int device) {
    const auto holder = holders_.find(control);
    if (holder != holders_.end() && holder->second != device && is_synthetic(device)) return true;
    if (motion == Motion::Press) {
        holders_[control] = device;
    } else {
        holders_.erase(control);
    }
    return false;
}

bool RawInput::is_synthetic(int device) const {
    // Asking for this device alone would be a fatal error if it had just been unplugged.
    int count = 0;
    const quenlix::Handle<XIDeviceInfo, XIFreeDeviceInfo> devices(XIQueryDevice(display_.get(), XIAllDevices, &count));
    for (const XIDeviceInfo& info : std::span(devices.get(), count)) {
        if (info.deviceid == device) return quenlix::contains(info.name, "XTEST");
    }
    return false;
}

}  // namespace lumbo_keys::x11

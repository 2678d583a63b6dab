#pragma once

#include <functional>
#include <map>
#include <memory>

#include "lumbo_keys/own_input.h"
#include "lumbo_keys/platform/linux/input_tap.h"
// Last, because Xlib's macros take common names.
#include "lumbo_keys/platform/linux/connection.h"

namespace lumbo_keys::x11 {

/// Sees every press and release, whoever receives it. It has a connection of its own, because a client is sent no
/// raw events while it holds a grab. For one thread at a time.
class RawInput {
public:
    /// Also told whether this program has announced the event as its own.
    using Observer = std::function<void(Control, Motion, Time, bool is_own)>;

    static quenlix::Result<RawInput> open();

    int descriptor() const { return ConnectionNumber(display_.get()); }

    /// Reports everything that has happened up to now.
    void read(const Observer& observe);

private:
    explicit RawInput(Connection display)
        : display_(std::move(display)), own_keystrokes_(std::make_unique<OwnKeystrokes>()) {}

    bool is_own(Control control, Motion motion, int device);

    bool is_overruled(Control control, Motion motion, int device);
    bool is_synthetic(int device) const;

    Connection display_;
    /// The device that pressed each held control.
    std::map<Control, int> holders_;
    std::unique_ptr<OwnKeystrokes> own_keystrokes_;
};

}  // namespace lumbo_keys::x11

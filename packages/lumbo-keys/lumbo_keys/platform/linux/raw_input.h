#pragma once

#include <functional>
#include <map>

#include "lumbo_keys/platform/linux/input_tap.h"
// Last, because Xlib's macros take common names.
#include "lumbo_keys/platform/linux/connection.h"

namespace lumbo_keys::x11 {

/// Sees every press and release, whoever receives it. It has a connection of its own, because a client is sent no
/// raw events while it holds a grab. For one thread at a time.
class RawInput {
public:
    using Observer = std::function<void(Control, Motion, Time)>;

    static quenlix::Result<RawInput> open();

    int descriptor() const { return ConnectionNumber(display_.get()); }

    /// Reports everything that has happened up to now.
    void read(const Observer& observe);

private:
    explicit RawInput(Connection display) : display_(std::move(display)) {}

    bool is_overruled(Control control, Motion motion, int device);
    bool is_synthetic(int device) const;

    Connection display_;
    /// The device that pressed each held control.
    std::map<Control, int> holders_;
};

}  // namespace lumbo_keys::x11

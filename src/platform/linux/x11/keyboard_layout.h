#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/result.h"

struct _XDisplay;

namespace quenlix::platform::x11 {

using Keysym = unsigned long;
using Keycode = std::uint8_t;

struct Keystroke {
    Keycode code;
    bool with_shift = false;
};

/// What the keys type at this moment, in the active group and without Caps Lock.
class KeyboardLayout {
public:
    static Result<KeyboardLayout> read(_XDisplay* display);

    std::optional<Keystroke> find(Keysym symbol) const;

    /// The codes that no key uses.
    const std::vector<Keycode>& spare_codes() const { return spare_codes_; }

private:
    std::map<Keysym, Keystroke> keystrokes_;
    std::vector<Keycode> spare_codes_;
};

}  // namespace quenlix::platform::x11

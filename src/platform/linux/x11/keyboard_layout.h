#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/result.h"

struct _XDisplay;
struct _XkbDesc;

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

    /// Makes these spare codes type these symbols, and takes back those lent before.
    void lend_spare_codes(const std::map<Keysym, Keycode>& loans);

private:
    std::shared_ptr<_XkbDesc> keyboard_;
    std::map<Keysym, Keycode> loans_;
    std::map<Keysym, Keystroke> keystrokes_;
    std::vector<Keycode> spare_codes_;
};

}  // namespace quenlix::platform::x11

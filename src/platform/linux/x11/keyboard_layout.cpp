#include "platform/linux/x11/keyboard_layout.h"

#include <X11/XKBlib.h>

#include "base/scope_exit.h"

namespace quenlix::platform::x11 {

Result<KeyboardLayout> KeyboardLayout::read(Display* display) {
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    XkbDescPtr keyboard = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
    if (keyboard == nullptr) return fail("the keyboard layout cannot be read");
    const ScopeExit release([&] { XkbFreeKeyboard(keyboard, 0, True); });

    KeyboardLayout layout;
    // Some applications take the lowest code for no key at all.
    for (int number = keyboard->min_key_code + 1; number <= keyboard->max_key_code; ++number) {
        const auto code = static_cast<Keycode>(number);
        if (XkbKeyNumGroups(keyboard, code) == 0) layout.spare_codes_.push_back(code);
        for (const bool with_shift : {false, true}) {
            const unsigned modifiers = (state.locked_mods & ~LockMask) | (with_shift ? ShiftMask : 0);
            unsigned consumed = 0;
            KeySym symbol = NoSymbol;
            if (XkbTranslateKeyCode(keyboard, code, XkbBuildCoreState(modifiers, state.group), &consumed, &symbol)) {
                layout.keystrokes_.try_emplace(symbol, Keystroke{code, with_shift});
            }
        }
    }
    return layout;
}

std::optional<Keystroke> KeyboardLayout::find(Keysym symbol) const {
    const auto entry = keystrokes_.find(symbol);
    if (entry == keystrokes_.end()) return std::nullopt;
    return entry->second;
}

}  // namespace quenlix::platform::x11

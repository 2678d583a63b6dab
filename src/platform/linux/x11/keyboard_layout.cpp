#include "platform/linux/x11/keyboard_layout.h"

#include <X11/XKBlib.h>

namespace quenlix::platform::x11 {

Result<KeyboardLayout> KeyboardLayout::read(Display* display) {
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    XkbDescPtr keyboard = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
    if (keyboard == nullptr) return fail("the keyboard layout cannot be read");

    KeyboardLayout layout;
    layout.keyboard_.reset(keyboard, [](XkbDescPtr owned) { XkbFreeKeyboard(owned, 0, True); });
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

// All in one request: at each change of the layout every application reloads it, which keeps some window managers
// busy for a tenth of a second.
void KeyboardLayout::lend_spare_codes(const std::map<Keysym, Keycode>& loans) {
    if (loans == loans_) return;
    XkbDescPtr keyboard = keyboard_.get();
    for (const auto& [symbol, code] : loans_) keyboard->map->key_sym_map[code].group_info = 0;
    for (const auto& [symbol, code] : loans) {
        int types[XkbNumKbdGroups] = {XkbOneLevelIndex};
        if (XkbChangeTypesOfKey(keyboard, code, 1, XkbGroup1Mask, types, nullptr) != Success) continue;
        XkbKeySymEntry(keyboard, code, 0, 0) = symbol;
    }
    loans_ = loans;

    XkbMapChangesRec changes{};
    changes.changed = XkbKeySymsMask;
    changes.first_key_sym = spare_codes_.front();
    changes.num_key_syms = spare_codes_.back() - spare_codes_.front() + 1;
    XkbChangeMap(keyboard->dpy, keyboard, &changes);
}

}  // namespace quenlix::platform::x11

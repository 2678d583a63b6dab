#pragma once

#include <map>
#include <set>
#include <span>

#include "lumbo_keys/platform/linux/input_tap.h"

namespace lumbo_keys::x11 {

/// What the controls mean under one keyboard layout. As on Windows, letters follow the layout, while digits and
/// punctuation are named by their position.
struct Keymap {
    static Keymap of(std::span<const InputTap::KeySymbols> layout);

    /// Every chord that may complete the hotkey. X modifiers know no sides, so some will turn out not to.
    std::set<Chord> chords_of(const Hotkey& hotkey) const;

    std::map<Control, Key> keys;
    std::map<Control, Modifiers> modifiers;
};

}  // namespace lumbo_keys::x11

#pragma once

#include <optional>

#include <windows.h>

#include "lumbo_keys/key.h"
#include "lumbo_keys/modifiers.h"

namespace lumbo_keys::win32 {

std::optional<Modifiers> modifier_of(const KBDLLHOOKSTRUCT& event);

/// Whether it is the left Ctrl that Windows makes up for AltGr.
bool is_altgr_control(const KBDLLHOOKSTRUCT& event);

/// Punctuation keys are named by their place on the keyboard, all others by what the layout makes of them.
std::optional<Key> key_of(const KBDLLHOOKSTRUCT& event);

/// As far as the system knows, which has not heard of a press that a hook swallowed.
Modifiers held_modifiers();

}  // namespace lumbo_keys::win32

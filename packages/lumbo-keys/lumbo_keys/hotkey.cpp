/*
 * Turns text into a hotkey and back, and words the errors. Parsing tries each piece between plus
 * signs as a modifier first and as a key second; the way back puts the modifiers in front of the
 * key.
 */
#include "lumbo_keys/hotkey.h"

#include "base/text.h"

namespace lumbo_keys {

using quenlix::fail_with;

std::string HotkeyError::message() const {
    switch (kind) {
        case Kind::Empty: return "Hotkey cannot be empty (must have at least a key or modifiers)";
        case Kind::InvalidFormat: return "Invalid hotkey format: " + detail;
        case Kind::UnknownKey: return "Unknown key: " + detail;
        case Kind::NotFound: return "Hotkey with id " + detail + " not found";
        case Kind::AlreadyRegistered: return "Hotkey already registered: " + detail;
        // The detail is the whole message here, so it is returned without a prefix.
        case Kind::Platform: break;
    }
    return detail;
}

HotkeyResult<Hotkey> parse_hotkey(std::string_view text) {
    using enum HotkeyError::Kind;
    Hotkey hotkey;
    for (const std::string_view untrimmed : quenlix::split(text, '+')) {
        const std::string piece(quenlix::trim(untrimmed));
        // Empty pieces are skipped, so "Ctrl++A" reads as Ctrl+A, and a text of plus signs alone
        // ends as Empty.
        if (piece.empty()) continue;
        const std::string name = quenlix::to_lower(piece);
        if (const auto modifier = modifier_named(name)) {
            hotkey.modifiers = hotkey.modifiers | *modifier;
            continue;
        }
        // Tested before the name is looked up: "A+foo" reports multiple keys, not an unknown one.
        if (hotkey.key) {
            return fail_with(
                HotkeyError{InvalidFormat, "Multiple keys specified: already have a key, found '" + piece + "'"});
        }
        hotkey.key = key_named(name);
        if (!hotkey.key) return fail_with(HotkeyError{UnknownKey, piece});
    }
    if (hotkey == Hotkey{}) return fail_with(HotkeyError{Empty});
    return hotkey;
}

std::string to_string(const Hotkey& hotkey) {
    const std::string modifiers = to_string(hotkey.modifiers);
    if (!hotkey.key) return modifiers.empty() ? "(none)" : modifiers;
    return modifiers.empty() ? to_string(*hotkey.key) : modifiers + "+" + to_string(*hotkey.key);
}

std::string to_string(HotkeyId id) {
    return fmt::format("HotkeyId({})", static_cast<std::uint32_t>(id));
}

}  // namespace lumbo_keys

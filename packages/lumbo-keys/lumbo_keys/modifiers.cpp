/*
 * Compares, prints and reads sets of modifiers. Matching and printing go through the left and
 * right pairs and treat Fn apart, as it has no sides; reading goes through a table of words, each
 * of which may carry a side.
 */
#include "lumbo_keys/modifiers.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

namespace lumbo_keys {
namespace {

struct ModifierWord {
    std::string_view word;
    Modifiers flags;
    /// Whether "l" or "r" in front of the word names a side, as "left" or "right" behind it always does.
    bool takes_initial;
};

constexpr ModifierWord kModifierWords[] = {
    {"ctrl", Modifiers::Ctrl, true}, {"control", Modifiers::Ctrl, true}, {"alt", Modifiers::Opt, true},
    {"opt", Modifiers::Opt, true},   {"option", Modifiers::Opt, true},   {"shift", Modifiers::Shift, true},
    {"cmd", Modifiers::Cmd, true},   {"command", Modifiers::Cmd, true},  {"win", Modifiers::Cmd, false},
    {"meta", Modifiers::Cmd, false}, {"super", Modifiers::Cmd, false},   {"windows", Modifiers::Cmd, false},
};

constexpr Modifiers kLeftSide = Modifiers::CmdLeft | Modifiers::ShiftLeft | Modifiers::CtrlLeft | Modifiers::OptLeft;

// Accepts "lctrl", "ctrlleft" and "ctrl_left" for the left side. A shorter word that begins a
// longer one does no harm: "option_left" tried against "opt" leaves "ion_left", which is no side,
// and the search goes on to "option".
bool names_side(std::string_view text, const ModifierWord& modifier, std::string_view side) {
    if (modifier.takes_initial && text.starts_with(side.front()) && text.substr(1) == modifier.word) return true;
    if (!text.starts_with(modifier.word)) return false;
    text.remove_prefix(modifier.word.size());
    if (text.starts_with('_')) text.remove_prefix(1);
    return text == side;
}

}  // namespace

bool modifiers_match(Modifiers required, Modifiers state) {
    const auto passes = [&](Modifiers group) {
        // A required group needs one of its allowed sides, and a group that is not required must
        // be up altogether. CtrlLeft is met by both Ctrl keys held together, but not by the right
        // one alone; an empty requirement matches only an empty state.
        return has_any(required, group) ? has_any(state, required & group) : !has_any(state, group);
    };
    return passes(Modifiers::Fn) && std::ranges::all_of(kModifierPairs, passes, &ModifierPair::both);
}

std::string to_string(Modifiers modifiers) {
    std::vector<std::string> names;
    for (const ModifierPair& pair : kModifierPairs) {
        if (!has_any(modifiers, pair.both())) continue;
        std::string& name = names.emplace_back(pair.name);
        // One flag gives "CtrlLeft", both give plain "Ctrl".
        if (!has_all(modifiers, pair.both())) name += has_any(modifiers, pair.left) ? "Left" : "Right";
    }
    if (has_any(modifiers, Modifiers::Fn)) names.emplace_back("Fn");
    return fmt::to_string(fmt::join(names, "+"));
}

std::optional<Modifiers> modifier_named(std::string_view word) {
    if (word == "fn" || word == "function") return Modifiers::Fn;
    if (word == "altgr") return Modifiers::OptRight;
    for (const ModifierWord& modifier : kModifierWords) {
        if (word == modifier.word) return modifier.flags;
        // The table holds whole pairs, so a side is cut out of them: Ctrl is 0x084, of which the
        // mask keeps 0x004 for the left and leaves 0x080 for the right.
        if (names_side(word, modifier, "left")) return modifier.flags & kLeftSide;
        if (names_side(word, modifier, "right")) return without(modifier.flags, kLeftSide);
    }
    return std::nullopt;
}

}  // namespace lumbo_keys

#include "lumbo_keys/hook_context.h"

#include <algorithm>

namespace lumbo_keys {
namespace {

using enum Modifiers;

/// The keys that open a menu on their own.
constexpr Modifiers kMenuKeys = Cmd | Opt;

}  // namespace

Verdict HookContext::on_modifier(Modifiers flag, Motion motion) {
    const bool is_press = motion == Motion::Press;
    if (has_any(modifiers_, flag) == is_press) return judge(flag, motion, false);

    set_modifiers(is_press ? modifiers_ | flag : without(modifiers_, flag));
    const Verdict verdict = judge(flag, motion, is_blocked(std::nullopt));
    send_({modifiers_, std::nullopt, is_press, flag});
    return verdict;
}

Verdict HookContext::on_own_modifier(Modifiers flag, Motion motion) {
    // The focused window sees the modifier held, so the user's next key does too, but this event is reported to no one.
    if (motion == Motion::Press) {
        set_modifiers(modifiers_ | flag);
        return Verdict::Pass;
    }
    const auto held = hidden_.find(flag);
    if (held == hidden_.end()) {
        set_modifiers(without(modifiers_, flag));
        return Verdict::Pass;
    }
    // The user holds it too, and the user's own release is still to come. Unless the user's press was hidden, the
    // application must not see it let go either.
    return held->second ? Verdict::Pass : Verdict::Swallow;
}

Verdict HookContext::on_key(Key key, Motion motion) {
    const bool is_plain_click = (key == Key::MouseLeft || key == Key::MouseRight) && modifiers_ == Modifiers{};
    const Verdict verdict = judge(key, motion, !is_plain_click && is_blocked(key));
    if (!is_plain_click) send_({modifiers_, key, motion == Motion::Press});
    return verdict;
}

void HookContext::resync_modifiers(Modifiers physical) {
    if (!has_any(physical, CtrlLeft)) altgr_active_ = false;
    for (const Modifiers flag : {CmdLeft, CmdRight, ShiftLeft, ShiftRight, CtrlLeft, CtrlRight, OptLeft, OptRight}) {
        if (!has_any(without(modifiers_, physical), flag)) continue;
        modifiers_ = without(modifiers_, flag);
        hidden_.erase(flag);
        send_({modifiers_, std::nullopt, false, flag});
    }
    set_modifiers(modifiers_ | (altgr_active_ ? without(physical, CtrlLeft) : physical));
}

bool HookContext::is_blocked(std::optional<Key> key) const {
    const auto hotkeys = blocking_.lock();
    return std::ranges::any_of(*hotkeys, [&](const Hotkey& hotkey) { return hotkey.matches(modifiers_, key); });
}

Verdict HookContext::judge(Control control, Motion motion, bool blocked) {
    if (motion == Motion::Press) {
        const auto [held, is_first_press] = hidden_.try_emplace(control, true);
        // The key's repeats stay hidden, also once the modifiers that made it a hotkey are up before it.
        blocked = blocked || (!is_first_press && held->second);
        held->second &= blocked;
    } else {
        // An application that saw the press must see the release, or the key stays down for it.
        const auto held = hidden_.extract(control);
        blocked = blocked && held && held.mapped();
    }
    if (!blocked) return Verdict::Pass;
    if (mask_armed_ || !has_any(modifiers_, kMenuKeys)) return Verdict::Swallow;
    mask_armed_ = true;
    return Verdict::SwallowAndMask;
}

void HookContext::set_modifiers(Modifiers state) {
    modifiers_ = state;
    if (!has_any(state, kMenuKeys)) mask_armed_ = false;
}

}  // namespace lumbo_keys

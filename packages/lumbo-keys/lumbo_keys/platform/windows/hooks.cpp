/*
 * Installs the low-level keyboard and mouse hooks and lets the HookContext judge the events they
 * bring. Both hooks enter through hook_proc(), which hands the event to its judge and then either
 * passes it on or swallows it by returning 1. Windows calls the procedures on the thread that
 * installed them, so that thread must keep a message loop running, and it is there that they find
 * the context.
 */
#include "lumbo_keys/platform/windows/hooks.h"

#include <cstdio>
#include <system_error>

#include "lumbo_keys/own_input.h"
#include "lumbo_keys/platform/windows/keymap.h"

namespace lumbo_keys::win32 {
namespace {

/// A code that Windows leaves unassigned.
constexpr WORD kMenuMaskKey = 0xE8;

/// Hook procedures are given no pointer of ours.
thread_local HookContext* thread_context = nullptr;

// An extra key stroke while Alt or Win is down keeps Windows from taking the modifier's release
// for a request to open a menu. The tag lets judge_key() recognise both events when they come back
// through the hook.
void inject_menu_mask() {
    const auto stroke = [](DWORD flags) {
        return INPUT{.type = INPUT_KEYBOARD,
                     .ki = {.wVk = kMenuMaskKey, .dwFlags = flags, .dwExtraInfo = kOwnInputTag}};
    };
    INPUT strokes[] = {stroke(0), stroke(KEYEVENTF_KEYUP)};
    if (SendInput(ARRAYSIZE(strokes), strokes, sizeof(INPUT)) != ARRAYSIZE(strokes)) {
        std::fputs("lumbo-keys: menu mask injection failed\n", stderr);
    }
}

Verdict judge_key(HookContext& context, WPARAM message, const KBDLLHOOKSTRUCT& event) {
    // Key events arrive as the SYS messages while Alt is held, so both kinds of press count.
    const Motion motion = message == WM_KEYDOWN || message == WM_SYSKEYDOWN ? Motion::Press : Motion::Release;
    // Tested before modifier_of(), so that the Ctrl event that comes with AltGr is not reported as
    // a Ctrl key of the user's.
    if (is_altgr_control(event)) {
        context.on_altgr_control(motion);
        return Verdict::Pass;
    }
    const bool is_own = event.dwExtraInfo == kOwnInputTag;
    if (const auto modifier = modifier_of(event)) {
        return is_own ? context.on_own_modifier(*modifier, motion) : context.on_modifier(*modifier, motion);
    }
    // The menu mask among them.
    if (is_own) return Verdict::Pass;

    // A modifier may have changed where the hook did not see it, so the context is brought up to
    // date before it judges the key.
    context.resync_modifiers(held_modifiers());
    const auto key = key_of(event);
    return key ? context.on_key(*key, motion) : Verdict::Pass;
}

Verdict judge_button(HookContext& context, WPARAM message, const MSLLHOOKSTRUCT& event) {
    const auto judge = [&](std::optional<Key> button, WPARAM press_message) {
        context.resync_modifiers(held_modifiers());
        if (!button) return Verdict::Pass;
        return context.on_key(*button, message == press_message ? Motion::Press : Motion::Release);
    };
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: return judge(Key::MouseLeft, WM_LBUTTONDOWN);
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: return judge(Key::MouseRight, WM_RBUTTONDOWN);
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: return judge(Key::MouseMiddle, WM_MBUTTONDOWN);
        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP:
            // Both extra buttons share the same messages; only the high word of mouseData tells
            // them apart.
            if (HIWORD(event.mouseData) == XBUTTON1) return judge(Key::MouseX1, WM_XBUTTONDOWN);
            if (HIWORD(event.mouseData) == XBUTTON2) return judge(Key::MouseX2, WM_XBUTTONDOWN);
            return judge(std::nullopt, WM_XBUTTONDOWN);
        default: return Verdict::Pass;
    }
}

// Windows takes a plain function pointer, so the judge and its event type are fixed as template
// arguments.
template <typename Event, Verdict (*judge)(HookContext&, WPARAM, const Event&)>
LRESULT CALLBACK hook_proc(int code, WPARAM message, LPARAM event) {
    // A negative code must be passed on without looking at the event.
    const Verdict verdict =
        code < 0 ? Verdict::Pass : judge(*thread_context, message, *reinterpret_cast<Event*>(event));
    if (verdict == Verdict::SwallowAndMask) inject_menu_mask();
    return verdict == Verdict::Pass ? CallNextHookEx(nullptr, code, message, event) : 1;
}

auto refusal(std::string_view device) {
    // The error is read before anything else is called that could overwrite it.
    const std::string reason = std::system_category().message(static_cast<int>(GetLastError()));
    return quenlix::fail("Failed to install {} hook: {}", device, reason);
}

}  // namespace

quenlix::Result<Hooks> Hooks::install(HookContext& context) {
    // Set before the hooks go in, because hook_proc() follows the pointer without a check.
    thread_context = &context;
    Hooks hooks;
    hooks.keyboard_.reset(SetWindowsHookExW(WH_KEYBOARD_LL, hook_proc<KBDLLHOOKSTRUCT, judge_key>, nullptr, 0));
    if (!hooks.keyboard_) return refusal("keyboard");
    hooks.mouse_.reset(SetWindowsHookExW(WH_MOUSE_LL, hook_proc<MSLLHOOKSTRUCT, judge_button>, nullptr, 0));
    if (!hooks.mouse_) return refusal("mouse");
    return hooks;
}

}  // namespace lumbo_keys::win32

/*
 * Reports the press and release of registered shortcuts, using X11 grabs. Adding or removing one
 * changes the map inside the tap's run and then sets all grabs anew. A chord that arrives is
 * looked up by claims, which reports the press and notes the control as held; observe reports the
 * release.
 */
#include "platform/global_shortcuts.h"

#include <map>

#include "lumbo_keys/platform/linux/input_tap.h"

namespace quenlix::platform {
namespace {

using lumbo_keys::Modifiers;
using lumbo_keys::Motion;
using namespace lumbo_keys::x11;

Chord chord_of(const Shortcut& shortcut) {
    // X11 keycodes are the kernel's event codes plus 8: the A key, event code 30, is keycode 38.
    constexpr unsigned kKeycodeOffset = 8;
    const auto mask_if = [](bool held, Modifiers pair) { return held ? mask_of(pair) : 0; };
    return {{Control::Kind::Key, shortcut.key.event_code + kKeycodeOffset},
            mask_if(shortcut.ctrl, Modifiers::Ctrl) | mask_if(shortcut.alt, Modifiers::Opt) |
                mask_if(shortcut.shift, Modifiers::Shift) | mask_if(shortcut.super, Modifiers::Cmd)};
}

/// Unlike the keyboard hook, it hears of a press only through its grab, and so shares no shortcut with another program.
class X11GlobalShortcuts final : public GlobalShortcuts {
public:
    explicit X11GlobalShortcuts(Handler handler) : handler_(std::move(handler)) {}

    Result<void> start() {
        ASSIGN_OR_RETURN(tap_,
                         InputTap::open({
                             .observe = [this](Control control, Motion motion, bool) { observe(control, motion); },
                             .claims = [this](const Chord& chord) { return claims(chord); },
                         }));
        return {};
    }

    Result<void> add(const Shortcut& shortcut) override {
        bool granted = false;
        // The lambda writes to a local of this call, so it must have finished when run returns.
        tap_->run([&] {
            shortcuts_[chord_of(shortcut)] = shortcut;
            granted = grab_shortcuts();
            // A refused shortcut is taken out again, and the grabs are set once more for those
            // that remain.
            if (!granted) forget(shortcut);
        });
        if (!granted) return fail("another program has registered it");
        return {};
    }

    Result<void> remove(const Shortcut& shortcut) override {
        tap_->run([&] { forget(shortcut); });
        return {};
    }

private:
    bool grab_shortcuts() {
        std::set<Chord> chords;
        for (const auto& [chord, shortcut] : shortcuts_) chords.insert(chord);
        return tap_->set_grabs(std::move(chords)).empty();
    }

    void forget(const Shortcut& shortcut) {
        shortcuts_.erase(chord_of(shortcut));
        grab_shortcuts();
    }

    bool claims(const Chord& chord) {
        const auto entry = shortcuts_.find(chord);
        if (entry == shortcuts_.end()) return false;
        // Key repeat claims the chord again, but only the first insertion reports a press. The
        // entry is filed under the control alone, so the release is still matched when the
        // modifiers were let go before the key.
        if (held_.try_emplace(chord.control, entry->second).second) handler_(entry->second, true);
        return true;
    }

    void observe(Control control, Motion motion) {
        if (motion == Motion::Press) return;
        // Extracting the entry makes each release count once. It holds its own copy of the
        // shortcut, so one removed while pressed still gets its release.
        if (const auto held = held_.extract(control)) handler_(held.mapped(), false);
    }

    const Handler handler_;
    std::map<Chord, Shortcut> shortcuts_;
    std::map<Control, Shortcut> held_;
    // Declared last and so destroyed first, while the maps and the handler that its callbacks use
    // still exist.
    std::unique_ptr<InputTap> tap_;
};

}  // namespace

Result<std::unique_ptr<GlobalShortcuts>> create_global_shortcuts(GlobalShortcuts::Handler handler) {
    auto service = std::make_unique<X11GlobalShortcuts>(std::move(handler));
    RETURN_IF_ERROR(service->start());
    return service;
}

}  // namespace quenlix::platform

/*
 * Feeds the tap's key and button events to the HookContext and remembers which controls it chose
 * to swallow, so that the tap can ask later. The tap is opened first; its first job loads the
 * layout and reports the modifiers that are already down. From then on the keymap, the hotkeys and
 * the swallowed set are touched only on the tap's thread, in callbacks or in jobs given to run(),
 * and so need no lock.
 */
#include "lumbo_keys/platform/event_source.h"

#include <cstdio>

#include "lumbo_keys/platform/linux/input_tap.h"
#include "lumbo_keys/platform/linux/keymap.h"

namespace lumbo_keys {
namespace {

using namespace x11;

/// Raw events are never lost, so the modifiers are read only at the start. No menu mask is needed either.
class X11EventSource final : public EventSource {
public:
    explicit X11EventSource(HookContext& context) : context_(context) {}

    quenlix::Result<void> start() {
        ASSIGN_OR_RETURN(
            tap_,
            InputTap::open({
                .observe = [this](Control control, Motion motion, bool is_own) { observe(control, motion, is_own); },
                .claims = [this](const Chord& chord) { return swallowed_.contains(chord.control); },
                .layout_changed = [this] { load_layout(); },
            }));
        // The layout comes first, because held_modifiers() looks the held keys up in the keymap.
        tap_->run([this] {
            load_layout();
            context_.resync_modifiers(held_modifiers());
        });
        return {};
    }

    void intercept(const std::set<Hotkey>& hotkeys) override {
        tap_->run([&] {
            hotkeys_ = hotkeys;
            grab_hotkeys();
        });
    }

private:
    void observe(Control control, Motion motion, bool is_own) {
        Verdict verdict = Verdict::Pass;
        if (const auto modifier = keymap_.modifiers.find(control); modifier != keymap_.modifiers.end()) {
            verdict = is_own ? context_.on_own_modifier(modifier->second, motion)
                             : context_.on_modifier(modifier->second, motion);
        } else if (const auto key = keymap_.keys.find(control); key != keymap_.keys.end() && !is_own) {
            verdict = context_.on_key(key->second, motion);
        }
        // Each event replaces the answer of the one before, which is why claims must be asked
        // right after the press was observed.
        if (verdict == Verdict::Pass) {
            swallowed_.erase(control);
        } else {
            swallowed_.insert(control);
        }
    }

    void load_layout() {
        keymap_ = Keymap::of(tap_->read_layout());
        // The same hotkey may sit on other keycodes now, so its chords are worked out again.
        grab_hotkeys();
    }

    void grab_hotkeys() {
        std::set<Chord> chords;
        for (const Hotkey& hotkey : hotkeys_) chords.merge(keymap_.chords_of(hotkey));
        // Only newly added chords are reported, so a chord that stays refused is not announced
        // again at every layout change.
        if (!tap_->set_grabs(std::move(chords)).empty()) {
            std::fputs("lumbo-keys: another program has grabbed a hotkey and will see it too\n", stderr);
        }
    }

    Modifiers held_modifiers() const {
        Modifiers held{};
        for (const Control key : tap_->held_keys()) {
            if (keymap_.modifiers.contains(key)) held = held | keymap_.modifiers.at(key);
        }
        return held;
    }

    HookContext& context_;
    Keymap keymap_;
    std::set<Hotkey> hotkeys_;
    /// The controls whose latest event is to be swallowed.
    std::set<Control> swallowed_;
    // Declared last and so destroyed first: the tap's thread has ended before the fields that its
    // callbacks use go away.
    std::unique_ptr<InputTap> tap_;
};

}  // namespace

quenlix::Result<std::unique_ptr<EventSource>> start_event_source(HookContext& context) {
    auto source = std::make_unique<X11EventSource>(context);
    RETURN_IF_ERROR(source->start().context("Failed to install keyboard hook"));
    return source;
}

}  // namespace lumbo_keys

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include "base/guarded.h"
#include "lumbo_keys/hotkey.h"

namespace lumbo_keys {

/// A press (auto-repeats included) or a release, of either a key or a modifier.
struct KeyEvent {
    /// The state after this event.
    Modifiers modifiers{};
    std::optional<Key> key;
    bool is_key_down = false;
    std::optional<Modifiers> changed_modifier;

    bool operator==(const KeyEvent&) const = default;
};

enum class Motion { Press, Release };

/// What the event source is to do with an event.
enum class Verdict {
    Pass,
    Swallow,
    /// Swallow it and inject the menu mask, a dummy keystroke, on a system where Win or Alt opens a menu when it is
    /// released with no other key seen meanwhile.
    SwallowAndMask,
};

/// The hotkeys that no other application is to see.
using BlockingSet = quenlix::Guarded<std::set<Hotkey>>;

/// Every decision of the keyboard hook: tracks the modifiers, reports key events and says what to swallow.
/// Used by the event source's thread alone. No call waits, and none brings input back into the hook.
class HookContext {
public:
    using Sender = std::function<void(const KeyEvent&)>;

    HookContext(const BlockingSet& blocking, Sender send) : blocking_(blocking), send_(std::move(send)) {}

    /// `flag` is one side of one modifier.
    Verdict on_modifier(Modifiers flag, Motion motion);

    /// In place of `on_modifier` for a keystroke that this program has sent, where the source can tell. A paste must
    /// neither press nor release a hotkey, nor let go of a modifier under the user's finger. The program's keys other
    /// than modifiers are passed on without asking.
    Verdict on_own_modifier(Modifiers flag, Motion motion);

    /// For mouse buttons too. Keys that `Key` lacks are passed on without asking.
    Verdict on_key(Key key, Motion motion);

    /// The synthetic left Ctrl that Windows sends with AltGr. It is always passed on.
    void on_altgr_control(Motion motion) { altgr_active_ = motion == Motion::Press; }

    /// Corrects the tracked state against the keys that are really held. A source that can lose releases calls it
    /// before every `on_key`, and after a lock, an unlock or a resume.
    void resync_modifiers(Modifiers physical);

private:
    /// A key or a modifier.
    using Control = std::variant<Key, Modifiers>;

    bool is_blocked(std::optional<Key> key) const;
    Verdict judge(Control control, Motion motion, bool blocked);
    void set_modifiers(Modifiers state);

    const BlockingSet& blocking_;
    const Sender send_;
    Modifiers modifiers_{};
    bool altgr_active_ = false;
    /// The menu mask has been injected during this hold of Win or Alt.
    bool mask_armed_ = false;
    /// For each held control, whether all of its presses were swallowed.
    std::map<Control, bool> hidden_;
};

}  // namespace lumbo_keys

#pragma once

#include <compare>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "base/result.h"
#include "lumbo_keys/hook_context.h"

namespace lumbo_keys::x11 {

/// A key or a mouse button, by its number on the X server.
struct Control {
    enum class Kind { Key, Button };

    Kind kind;
    unsigned code;

    auto operator<=>(const Control&) const = default;
};

/// A control together with a mask of X modifiers. Caps Lock and Num Lock are never part of one: both are ignored.
struct Chord {
    Control control;
    unsigned mask;

    auto operator<=>(const Chord&) const = default;
};

/// The X modifiers that these keys set. AltGr sets one of its own, which is not among them.
unsigned mask_of(Modifiers modifiers);

/// Every mask that has only bits of this one.
std::vector<unsigned> submasks_of(unsigned mask);

/// The nearest that X11 comes to a keyboard hook. It watches all input through XInput2's raw events, and can withhold
/// the chords that it has grabbed. The grabs are synchronous, so each grabbed event is either swallowed or replayed
/// to its window: what is typed while a hotkey is held still arrives.
///
/// The callbacks run on the tap's thread. The keyboard stands still meanwhile, so they must not wait.
class InputTap {
public:
    struct Callbacks {
        /// Every press and release on the desktop, without auto-repeats, and whether this program announced it.
        std::function<void(Control, Motion, bool is_own)> observe;
        /// Whether to swallow a grabbed press, which has just been observed, with its repeats and its release.
        std::function<bool(const Chord&)> claims;
        std::function<void()> layout_changed = [] {};
    };

    /// The symbols of a key in the first layout.
    struct KeySymbols {
        unsigned code;
        unsigned long plain;
        unsigned long shifted;
    };

    static quenlix::Result<std::unique_ptr<InputTap>> open(Callbacks callbacks);
    virtual ~InputTap() = default;

    /// Runs a job on the tap's thread and waits for it. No callback is made before the first job has run.
    virtual void run(std::function<void()> job) = 0;

    // The rest is for jobs and callbacks.

    /// Replaces the grabs, and returns those of the new ones that another program holds.
    virtual std::set<Chord> set_grabs(std::set<Chord> chords) = 0;

    virtual std::vector<KeySymbols> read_layout() = 0;
    virtual std::vector<Control> held_keys() = 0;
};

}  // namespace lumbo_keys::x11

#pragma once

#include <optional>
#include <string>

#include "base/clock.h"
#include "settings/enumerations.h"

namespace quenlix {

/// A press or a release of a dictation binding.
struct BindingInput {
    std::string binding_id;
    std::string hotkey_string;
    bool is_pressed = true;
    ShortcutActivation activation = ShortcutActivation::Toggle;
    Duration hold_threshold{};
    /// A second launch's toggle, which cannot bounce.
    bool from_cli = false;
};

/// What the activation rules set in motion.
class RecordingControl {
public:
    virtual ~RecordingControl() = default;

    /// Returns whether a recording has begun.
    virtual bool start(const std::string& binding_id, const std::string& hotkey_string) = 0;

    /// Has to be answered by exactly one `on_processing_finished`.
    virtual void stop(const std::string& binding_id, const std::string& hotkey_string) = 0;

    /// A cancellation has been reported. It can have overtaken the start, whose recording must not run on.
    virtual void abandon() = 0;
};

/// Whose shortcut is down, as far as the presses and releases tell. A paste waits for its release.
enum class HeldShortcut {
    None,
    /// That of a recording, running or remembered, that lasts only as long as its shortcut stays down.
    Recording,
    /// That of such a recording which was cancelled before the release. Nothing else waits for that release.
    Cancelled,
};

/// Turns presses and releases into the starts and stops of dictations, by the activation mode.
/// It has no thread and reads no clock: its owner makes one call at a time, and says when each input happened.
class Activation {
public:
    explicit Activation(RecordingControl& control) : control_(control) {}

    void on_input(const BindingInput& input, Instant at);
    void on_cancel();
    void on_processing_finished();

    /// In the hold modes a release is judged a little later, since a key's auto-repeat can look like a release and a
    /// new press. This is when `judge_pending_release` is due, if at all.
    std::optional<Instant> release_deadline() const;
    void judge_pending_release();

    HeldShortcut held_shortcut() const;

private:
    enum class Stage { Idle, Recording, Processing };

    struct Press {
        std::string binding_id;
        std::string hotkey_string;
        Instant at;
        /// Stays on until the next press of the binding, whatever its release does.
        bool locked = false;
    };

    struct Release {
        std::string binding_id;
        std::string hotkey_string;
        Instant at;
        Duration hold_threshold;
    };

    void on_press(const BindingInput& input, Instant at);
    void on_release(const BindingInput& input, Instant at);
    void on_press_while_processing(Press press);
    void log_ignored_while_processing(const std::string& binding_id) const;
    void resolve_hold_release(const Release& release);

    bool follows_hold(const BindingInput& input) const;
    bool is_owner(const std::string& binding_id) const { return owner_ && owner_->binding_id == binding_id; }
    bool accept_press(Instant at);
    void start(Press press);
    void stop(const std::string& binding_id, const std::string& hotkey_string);

    RecordingControl& control_;
    Stage stage_ = Stage::Idle;
    /// While recording, the press that began it. While processing, the one remembered for afterwards, if any.
    std::optional<Press> owner_;
    /// The binding of a held recording that was cancelled, until its release or the next recording.
    std::optional<std::string> cancelled_hold_;
    std::optional<Release> pending_release_;
    std::optional<Instant> last_press_;
};

}  // namespace quenlix

/*
 * Runs the dictation state machine: Idle moves to Recording on an accepted press, to Processing on
 * a stop, and back to Idle when the owner reports that processing has finished. One remembered
 * press may wait in owner_ during Processing and starts the next recording. In the hold modes a
 * release is first parked, and is judged only when the owner calls back after the deadline, so
 * that auto-repeat does not cut a recording short.
 */
#include "dictation/activation.h"

#include <algorithm>
#include <utility>

#include "dictation/dictation_log.h"

namespace quenlix {
namespace {

constexpr const Logger& kLog = kCoordinatorLog;

constexpr Duration kDebounce = 30ms;
// A release at 100 ms is due for judgement at 150 ms, unless a press of the same binding withdraws
// it before.
constexpr Duration kReleaseGrace = 50ms;

}  // namespace

void Activation::on_input(const BindingInput& input, Instant at) {
    if (input.is_pressed) {
        on_press(input, at);
    } else {
        on_release(input, at);
    }
}

void Activation::on_press(const BindingInput& input, Instant at) {
    const std::string& binding_id = input.binding_id;
    // A press right after a release of the same binding counts as auto-repeat: the release is
    // dropped and the hold goes on from its first press. This has to precede the debounce. With a
    // press at 0 ms, a release at 5 and a press at 20, the debounce would reject the last one and
    // leave the release to be judged.
    if (follows_hold(input) && pending_release_ && pending_release_->binding_id == binding_id) {
        return pending_release_.reset();
    }
    // An input from the command line skips accept_press altogether, so it does not shift the
    // debounce window of the keys either.
    if (!input.from_cli && !accept_press(at)) return kLog.debug("Debounced press for '{}'", binding_id);

    // A toggle press is locked from the beginning; one in a hold mode becomes locked only if its
    // release turns out to be a tap.
    Press press{binding_id, input.hotkey_string, at, input.activation == ShortcutActivation::Toggle};
    switch (stage_) {
        case Stage::Idle: return start(std::move(press));
        case Stage::Processing: return on_press_while_processing(std::move(press));
        case Stage::Recording:
            if (!is_owner(binding_id)) {
                return kLog.debug("Ignoring press for '{}': another binding is recording", binding_id);
            }
            // After a tap the owner is locked and follows_hold is false, so the next press gets
            // past this line and stops the recording.
            if (follows_hold(input)) return kLog.debug("Ignoring press for '{}': key is held", binding_id);
            return stop(binding_id, input.hotkey_string);
    }
}

void Activation::on_press_while_processing(Press press) {
    // The first press is kept for later, a second one of the same binding withdraws it if either
    // is locked, and other input is ignored. An unlocked press that repeats is just a key still
    // held.
    if (!owner_) {
        kLog.debug("Remembering press for '{}': pipeline busy", press.binding_id);
        owner_ = std::move(press);
    } else if (is_owner(press.binding_id) && (owner_->locked || press.locked)) {
        kLog.debug("Forgetting remembered press for '{}'", press.binding_id);
        owner_.reset();
    } else {
        log_ignored_while_processing(press.binding_id);
    }
}

void Activation::on_release(const BindingInput& input, Instant at) {
    // Done for releases in every mode and stage, before the filters below, or a paste could go on
    // waiting for a key that is already up.
    if (cancelled_hold_ == input.binding_id) cancelled_hold_.reset();
    if (follows_hold(input) && is_owner(input.binding_id)) {
        const bool can_tap = input.activation == ShortcutActivation::HoldOrToggle;
        // In the plain hold mode the threshold is zero; as a hold is never counted below zero, no
        // release there passes for a tap.
        Release release{input.binding_id, input.hotkey_string, at, can_tap ? input.hold_threshold : Duration::zero()};
        if (!pending_release_) {
            pending_release_ = std::move(release);
            return;
        }
        if (stage_ == Stage::Recording) return resolve_hold_release(release);
    }
    if (stage_ == Stage::Processing) log_ignored_while_processing(input.binding_id);
}

void Activation::log_ignored_while_processing(const std::string& binding_id) const {
    if (owner_ && !is_owner(binding_id)) {
        kLog.debug("Ignoring input for '{}': '{}' is already pending", binding_id, owner_->binding_id);
    } else {
        kLog.debug("Ignoring input for '{}': pipeline busy", binding_id);
    }
}

std::optional<Instant> Activation::release_deadline() const {
    if (!pending_release_) return std::nullopt;
    return pending_release_->at + kReleaseGrace;
}

void Activation::judge_pending_release() {
    // Emptied before judging, so one release is judged once. If a cancellation or a stop has
    // cleared the owner meanwhile, the release is dropped.
    const auto release = std::exchange(pending_release_, std::nullopt);
    if (release && is_owner(release->binding_id)) resolve_hold_release(*release);
}

void Activation::resolve_hold_release(const Release& release) {
    const std::string& binding_id = release.binding_id;
    // Needs an owner, which the callers check with is_owner. A release stamped earlier than its
    // press counts as a hold of zero.
    const Duration hold = std::max(release.at - owner_->at, Duration::zero());
    // With a threshold of 300 ms, a press at 1000 and a release at 1200 make a tap of 200 ms,
    // which locks the recording on; a release at 1400 makes a hold of 400 ms, which stops it.
    const bool tapped = hold < release.hold_threshold;
    if (tapped) owner_->locked = true;

    if (stage_ == Stage::Recording) {
        if (!tapped) return stop(binding_id, release.hotkey_string);
        kLog.debug("Tap ({}) for '{}': recording locked on until the next press", format_duration(hold), binding_id);
    } else if (tapped) {
        kLog.debug("Tap ({}) for '{}' while busy: will start locked on when the pipeline drains", format_duration(hold),
                   binding_id);
    } else {
        kLog.debug("Forgetting remembered press for '{}': released after a {} hold while busy", binding_id,
                   format_duration(hold));
        // The key was held and let go before the recording could begin, so there is nothing left
        // to start.
        owner_.reset();
    }
}

HeldShortcut Activation::held_shortcut() const {
    if (owner_ && !owner_->locked) return HeldShortcut::Recording;
    return cancelled_hold_ ? HeldShortcut::Cancelled : HeldShortcut::None;
}

void Activation::on_cancel() {
    pending_release_.reset();
    // Noted before the owner is cleared, since the key is still down and held_shortcut has to
    // report it until the release.
    if (owner_ && !owner_->locked) {
        kLog.debug("Cancelled while the shortcut of '{}' is held: a paste waits for its release", owner_->binding_id);
        cancelled_hold_ = owner_->binding_id;
    }
    owner_.reset();
    // While processing, the stage stays: the stop already made is still to be answered by
    // on_processing_finished. The remembered press is gone by now, so nothing starts then.
    if (stage_ != Stage::Recording) return;
    stage_ = Stage::Idle;
    control_.abandon();
}

void Activation::on_processing_finished() {
    if (stage_ != Stage::Processing) return;
    // Set before start, which changes the stage only on success; if the remembered press cannot
    // begin recording, Idle is what remains.
    stage_ = Stage::Idle;
    if (auto remembered = std::exchange(owner_, std::nullopt)) {
        kLog.debug("Pipeline drained; starting remembered press for '{}'", remembered->binding_id);
        start(std::move(*remembered));
    }
}

bool Activation::follows_hold(const BindingInput& input) const {
    return input.activation != ShortcutActivation::Toggle && !(owner_ && owner_->locked);
}

bool Activation::accept_press(Instant at) {
    // Measured from the last accepted press, as a rejected one does not move the mark: of presses
    // at 0, 20 and 40 ms, the second is dropped and the third accepted.
    if (last_press_ && at - *last_press_ < kDebounce) return false;
    last_press_ = at;
    return true;
}

void Activation::start(Press press) {
    if (!control_.start(press.binding_id, press.hotkey_string)) {
        // A locked press does not depend on its release, so no held key is noted for it.
        if (press.locked) return kLog.debug("Start for '{}' did not begin recording; staying idle", press.binding_id);
        // Its shortcut is still down, also where a cancellation overtook the start.
        cancelled_hold_ = press.binding_id;
        return kLog.debug("Start for '{}' did not begin recording; staying idle, and a paste waits for its release",
                          press.binding_id);
    }
    stage_ = Stage::Recording;
    owner_ = std::move(press);
    cancelled_hold_.reset();
}

void Activation::stop(const std::string& binding_id, const std::string& hotkey_string) {
    stage_ = Stage::Processing;
    // The arguments must not refer into owner_, which is cleared before they are used; callers
    // pass strings of the input or of a release. The stage is already Processing when the control
    // is called.
    owner_.reset();
    control_.stop(binding_id, hotkey_string);
}

}  // namespace quenlix

#pragma once

#include <string>

#include "dictation/binding_action.h"
#include "dictation/dictation_services.h"
#include "dictation/recording_phase.h"
#include "dictation/transcription_coordinator.h"

namespace quenlix {

/// The road from a shortcut to the pasted text. Safe to call from any thread.
///
/// A dictation binding goes to the `TranscriptionCoordinator`, whose `Activation` rules start and stop the
/// `RecordingPhase`. A stop hands over to one of the `TranscriptionTasks`, whose end frees the coordinator again.
class Dictation final : private RecordingControl {
public:
    explicit Dictation(DictationServices services);

    /// Cancels what is under way, and waits for it to end.
    ~Dictation() override;

    /// For every press and release that a keyboard back end reports.
    void handle_shortcut_event(const std::string& binding_id, const std::string& shortcut, bool pressed);

    /// Starts or stops a dictation, whatever the activation mode.
    void toggle_from_command_line(const std::string& binding_id);

    /// Whatever stage a dictation is in, nothing more of it is stored or pasted.
    void cancel_active_operation();

private:
    bool start(const std::string& binding_id, const std::string& hotkey_string) override;
    void stop(const std::string& binding_id, const std::string& hotkey_string) override;
    void abandon() override;

    ActionMap create_actions();

    const DictationServices services_;
    // Before `recording_`, whose tasks report to it until they have ended.
    TranscriptionCoordinator coordinator_;
    RecordingPhase recording_;
    const ActionMap actions_;
};

}  // namespace quenlix

#pragma once

#include <string>

#include "base/result.h"

namespace quenlix {

class Events;
class ModelManager;
class SettingsStore;
class TranscriptionManager;

/// Keeps the selected model in the settings and the loaded engine in step. Safe to call from any thread, but its
/// calls wait for the engine and so do not belong on the main one.
class ActiveModel {
public:
    ActiveModel(ModelManager& models, TranscriptionManager& transcription, SettingsStore& settings, Events& events)
        : models_(models), transcription_(transcription), settings_(settings), events_(events) {}

    /// Selects the model, which completes onboarding, and loads it. A failed load restores the earlier selection.
    Result<void> switch_active_model(const std::string& model_id);

    /// Deletes any model. The selected one is unloaded and deselected first.
    Result<void> delete_model(const std::string& model_id);

private:
    ModelManager& models_;
    TranscriptionManager& transcription_;
    SettingsStore& settings_;
    Events& events_;
};

}  // namespace quenlix

#pragma once

#include <string>

#include "base/executor.h"

namespace quenlix {

namespace platform {
class Clipboard;
class Desktop;
}  // namespace platform
class ActiveModel;
class AppWindows;
class Events;
class HistoryManager;
class SettingsStore;
class TranscriptionManager;
class Tray;

/// What the items of the tray's menu act on.
struct TrayServices {
    platform::Desktop& desktop;
    platform::Clipboard& clipboard;
    Executor& pool;
    AppWindows& windows;
    Events& events;
    const SettingsStore& settings;
    ActiveModel& active_model;
    TranscriptionManager& transcription;
    const HistoryManager& history;
    Tray& tray;
    Job cancel_active_operation;
};

/// For the main thread: whatever may take long goes to the pool. Failures are only logged.
void handle_tray_menu_event(const TrayServices& services, const std::string& id);

}  // namespace quenlix

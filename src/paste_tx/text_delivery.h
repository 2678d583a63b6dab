#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "base/clock.h"
#include "base/guarded.h"
#include "base/result.h"
#include "paste_tx/delivery.h"
#include "paste_tx/turns.h"

namespace quenlix {

namespace platform {
class Clipboard;
}
class InputSimulatorState;
class ReliablePaste;
class SettingsStore;
struct AppSettings;

/// Puts the final text of a dictation into the application that has the keyboard focus. Safe on any thread.
class TextDelivery {
public:
    TextDelivery(SettingsStore& settings, InputSimulatorState& input, platform::Clipboard& clipboard,
                 const Clock& clock);
    ~TextDelivery();

    /// Delivers the text as the settings say, and blocks until that is done; deliveries take turns. The plain clipboard
    /// paste waits until the application has read the text, but gives way to the next delivery.
    ///
    /// Never call it on the main thread. The focused window, or the owner of the clipboard, may be one of our own,
    /// and can only take part while the event loop runs. A stop request ends an external program that is still running.
    Result<Delivery> paste_text(std::string text, const std::stop_token& stop = {});

    /// What the external program left in its result file during the last `paste_text`, if anything.
    std::optional<std::string> take_last_external_script_result();

    /// Before the program ends: gives the clipboard back if a paste still holds it.
    void shut_down();

private:
    Result<Delivery> run_method(const std::string& text, const AppSettings& settings, const Turns::Turn& turn,
                                const std::stop_token& stop);
    Result<Delivery> paste_via_clipboard(const std::string& text, const AppSettings& settings,
                                         const std::stop_token& next_is_waiting);
    Result<void> paste_via_external_script(const std::string& text, const AppSettings& settings,
                                           const std::stop_token& stop);
    void auto_submit(const AppSettings& settings);
    Result<void> write_clipboard_text(const std::string& text);

    SettingsStore& settings_;
    InputSimulatorState& input_;
    platform::Clipboard& clipboard_;
    const Clock& clock_;
    Turns turns_;
    std::unique_ptr<ReliablePaste> reliable_paste_;
    Guarded<std::optional<std::string>> last_external_script_result_;
};

}  // namespace quenlix

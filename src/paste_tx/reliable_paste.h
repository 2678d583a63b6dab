#pragma once

#include <memory>
#include <string>
#include <thread>

#include "base/clock.h"
#include "base/result.h"
#include "paste_tx/input_simulator_state.h"
#include "platform/clipboard.h"
#include "settings/enumerations.h"

namespace quenlix {

struct ReliablePasteRequest {
    std::string text;
    PasteMethod method;
    ClipboardHandling clipboard_handling;
    /// Pressed only if the text is really taken.
    std::optional<AutoSubmitKey> auto_submit_key;
};

struct ReliablePasteError {
    enum class Kind {
        Unavailable,  ///< No key was sent and the clipboard is as it was, so another way may be tried.
        ChordFailed,
    };

    Kind kind;
    std::string message;
};

/// Pastes as a transaction: saves every format on the clipboard, watches the transcript being read, and gives the
/// clipboard back only when the reads have stopped. For one thread at a time.
class ReliablePaste {
public:
    ReliablePaste(InputSimulatorState& input, platform::Clipboard& clipboard, const Clock& clock)
        : input_(input), clipboard_(clipboard), clock_(clock) {}

    /// Returns once the chord has been attempted; the transaction settles in the background.
    Result<void, ReliablePasteError> start_reliable_paste(ReliablePasteRequest request);

    /// Ends a transaction that is still settling, without its submit key.
    void finish_now() { settling_ = {}; }

private:
    class Transaction;

    InputSimulatorState& input_;
    platform::Clipboard& clipboard_;
    const Clock& clock_;
    std::jthread settling_;
};

}  // namespace quenlix

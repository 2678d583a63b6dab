#pragma once

#include <string_view>

#include "base/clock.h"
#include "base/result.h"
#include "platform/clipboard.h"
#include "platform/input_simulator.h"
#include "settings/enumerations.h"

// A sequence stops at its first failure and returns it, but always releases the keys that it has pressed.

namespace quenlix {

/// For the three clipboard methods.
Result<void> send_paste_chord(platform::InputSimulator& simulator, PasteMethod method, const Clock& clock);

/// Where the chord takes the text from: terminals on X11 paste the primary selection on Shift+Insert.
platform::PasteSelections selections_pasted_by(PasteMethod method);

Result<void> send_auto_submit_key(platform::InputSimulator& simulator, AutoSubmitKey key);

/// Tabs and line breaks become the Tab and Return keys. A text with a NUL is refused; other control characters, which
/// an application would take as commands, are left out.
Result<void> type_text(platform::InputSimulator& simulator, std::string_view text);

/// A short dictation can be ready before the fingers have left its shortcut. Gives up after a second.
void wait_until_keys_are_released(platform::InputSimulator& simulator, const Clock& clock);

}  // namespace quenlix

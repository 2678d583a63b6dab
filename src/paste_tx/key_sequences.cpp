/*
 * Turns paste, submit and typing requests into simulated key presses. Modifiers are nested calls,
 * each pressing its key, running the inner action and releasing the key, so releases come in
 * reverse order of the presses. Errors go back to the caller with the name of the key concerned.
 */
#include "paste_tx/key_sequences.h"

#include <algorithm>
#include <functional>

#include "base/text.h"

namespace quenlix {
namespace {

using platform::InputSimulator;
using Key = platform::SimulatedKey;

/// Some applications look at the modifiers only when they get round to the key.
constexpr Duration kModifierHold = 100ms;
constexpr Duration kReleaseWaitLimit = 1s;
constexpr Duration kReleasePollPeriod = 10ms;

// Once the press succeeds, the release is attempted even if the action fails, so that no modifier
// stays down. The action's error takes precedence over the release's; a failed press skips both.
Result<void> while_holding(InputSimulator& simulator, Key key, std::string_view name,
                           const std::function<Result<void>()>& action) {
    RETURN_IF_ERROR(simulator.press(key).context(fmt::format("Failed to press {} key", name)));
    const auto outcome = action();
    const auto released = simulator.release(key).context(fmt::format("Failed to release {} key", name));
    return outcome ? released : outcome;
}

Result<void> click(InputSimulator& simulator, Key key) {
    RETURN_IF_ERROR(simulator.press(key));
    return simulator.release(key);
}

// Covers U+0000 to U+001F and U+007F to U+009F; the no-break space U+00A0 is already ordinary
// text.
bool is_control(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

}  // namespace

// ShiftInsert sends Shift+Insert, CtrlV sends Control+V, and any other method sends
// Control+Shift+V. The last runs as Control down, Shift down, V clicked, a pause, Shift up,
// Control up.
Result<void> send_paste_chord(InputSimulator& simulator, PasteMethod method, const Clock& clock) {
    const auto shifted = method != PasteMethod::CtrlV;
    const auto inserts = method == PasteMethod::ShiftInsert;
    const auto click_and_hold = [&]() -> Result<void> {
        RETURN_IF_ERROR(inserts ? click(simulator, Key::Insert).context("Failed to click Insert key")
                                : click(simulator, Key::V).context("Failed to click V key"));
        // Waits inside the innermost action, while all the modifiers are still down.
        clock.sleep_for(kModifierHold);
        return {};
    };
    const auto with_shift = [&] {
        return shifted ? while_holding(simulator, Key::Shift, "Shift", click_and_hold) : click_and_hold();
    };
    return inserts ? with_shift() : while_holding(simulator, Key::Control, "modifier", with_shift);
}

platform::PasteSelections selections_pasted_by(PasteMethod method) {
    return method == PasteMethod::ShiftInsert ? platform::PasteSelections::ClipboardAndPrimary
                                              : platform::PasteSelections::Clipboard;
}

Result<void> send_auto_submit_key(InputSimulator& simulator, AutoSubmitKey key) {
    // Holding Return around an empty action is a plain click whose errors name the key.
    const auto enter = [&] { return while_holding(simulator, Key::Return, "Return", [] { return Result<void>(); }); };
    switch (key) {
        case AutoSubmitKey::CtrlEnter: return while_holding(simulator, Key::Control, "Control", enter);
        case AutoSubmitKey::CmdEnter: return while_holding(simulator, Key::Meta, "Meta/Cmd", enter);
        case AutoSubmitKey::Enter: break;
    }
    return enter();
}

// Folding "\r\n" first keeps one line break from becoming two Returns. "a\tb\r\n" is sent as "a",
// Tab, "b", Return. Control characters other than tab and line breaks are dropped, but a NUL fails
// the call before anything is typed.
Result<void> type_text(InputSimulator& simulator, std::string_view text) {
    const std::u32string characters = to_utf32(replace_all(text, "\r\n", "\n"));
    if (characters.find(U'\0') != std::u32string::npos) return fail("the text contains a NUL character");

    for (auto start = characters.begin(); start != characters.end();) {
        const auto end = std::find_if(start, characters.end(), is_control);
        // Adjacent control characters leave an empty run between them, which is not sent.
        if (start != end) RETURN_IF_ERROR(simulator.type({start, end}));
        if (end == characters.end()) break;
        if (*end == U'\t') RETURN_IF_ERROR(click(simulator, Key::Tab));
        if (*end == U'\n' || *end == U'\r') RETURN_IF_ERROR(click(simulator, Key::Return));
        start = end + 1;
    }
    return {};
}

// Gives up after the limit without telling the caller, who cannot assume that the keys are up.
void wait_until_keys_are_released(InputSimulator& simulator, const Clock& clock) {
    const Instant deadline = clock.now() + kReleaseWaitLimit;
    while (simulator.is_key_held() && clock.now() < deadline) clock.sleep_for(kReleasePollPeriod);
}

}  // namespace quenlix

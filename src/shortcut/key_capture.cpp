/*
 * Turns the key events of its own listener into JSON messages for the pages, on a thread that runs
 * until the KeyCapture is destroyed or the listener yields nothing more.
 */
#include "shortcut/key_capture.h"

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"

namespace quenlix {
namespace {

using lumbo_keys::Modifiers;

constexpr Logger kLog{"quenlix_lib::shortcut::qk_keys"};

constexpr lumbo_keys::ModifierPair kGroups[] = {
    {"ctrl", Modifiers::CtrlLeft, Modifiers::CtrlRight},
    {"alt", Modifiers::OptLeft, Modifiers::OptRight},
    {"shift", Modifiers::ShiftLeft, Modifiers::ShiftRight},
    {"super", Modifiers::CmdLeft, Modifiers::CmdRight},
};

// A modifier held on one side gets a suffix in hotkey_string; one held on both sides does not, and
// is also listed under modifiers. With left ctrl, both shifts and A down, the string is
// "ctrl_left+shift+a" and modifiers is ["shift"].
Json payload_of(const lumbo_keys::KeyEvent& event) {
    Json held_on_both_sides = Json::array();
    std::vector<std::string> parts;
    for (const auto& group : kGroups) {
        // Asked first, because has_any is true for both sides as well.
        if (has_all(event.modifiers, group.both())) {
            held_on_both_sides.push_back(group.name);
            parts.emplace_back(group.name);
        } else if (has_any(event.modifiers, group.both())) {
            parts.push_back(fmt::format("{}_{}", group.name, has_any(event.modifiers, group.left) ? "left" : "right"));
        }
    }
    if (has_any(event.modifiers, Modifiers::Fn)) held_on_both_sides.push_back("fn");

    Json key;
    // Without a key in the event, key stays null and the string holds the modifiers alone.
    if (event.key) key = parts.emplace_back(to_lower(to_string(*event.key)));
    return {{"modifiers", held_on_both_sides},
            {"key", key},
            {"is_key_down", event.is_key_down},
            {"hotkey_string", fmt::to_string(fmt::join(parts, "+"))}};
}

}  // namespace

KeyCapture::KeyCapture(std::unique_ptr<lumbo_keys::KeyboardListener> listener, Events& events)
    : listener_(std::move(listener)),
      events_(events),
      thread_([this](std::stop_token stop) { run_quen_keys_recording_loop(stop); }) {}

void KeyCapture::run_quen_keys_recording_loop(std::stop_token stop) {
    while (const auto event = listener_->receive(stop)) events_.emit("quen-keys-event", payload_of(*event));
    kLog.debug("Recording loop ended");
}

}  // namespace quenlix

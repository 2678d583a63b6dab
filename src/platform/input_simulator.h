#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/result.h"
#include "platform/web_window.h"

namespace quenlix::platform {

/// V is the key that shortcuts know by that letter, whatever the layout makes it type. Meta is the Windows key.
enum class SimulatedKey { Control, Shift, Meta, Return, Tab, V, Insert };

/// Sends key events to the window that has the focus. For any thread, but only one at a time.
class InputSimulator {
public:
    virtual ~InputSimulator() = default;

    virtual Result<void> press(SimulatedKey key) = 0;
    virtual Result<void> release(SimulatedKey key) = 0;

    /// Enters the characters as they are, whatever the layout and Caps Lock. None is a control character.
    virtual Result<void> type(std::u32string_view characters) = 0;

    /// Whether the user holds a key that would swallow or alter what is sent.
    virtual bool is_key_held() = 0;

    /// Where the pointer is on the whole desktop, in physical pixels. None when the system cannot tell.
    virtual std::optional<Point> pointer_position() = 0;
};

Result<std::unique_ptr<InputSimulator>> create_input_simulator();

}  // namespace quenlix::platform

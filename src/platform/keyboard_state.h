#pragma once

#include <memory>
#include <optional>

namespace quenlix::platform {

/// The keyboard as the system sees it, which knows of a release that the program's shortcuts missed (taken by a
/// screen lock or another program's grab, or lost with an unplugged keyboard). Safe on any thread.
class KeyboardState {
public:
    virtual ~KeyboardState() = default;

    /// Whether any key is down now; mouse buttons do not count. None when the system cannot tell.
    virtual std::optional<bool> is_any_key_down() = 0;
};

/// Touches the display only once it is asked.
std::unique_ptr<KeyboardState> create_keyboard_state();

}  // namespace quenlix::platform

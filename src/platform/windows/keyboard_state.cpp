#include "platform/keyboard_state.h"

#include "platform/windows/win32.h"

namespace quenlix::platform {
namespace {

class AsyncKeyboardState final : public KeyboardState {
public:
    // The codes below Backspace are the mouse buttons and Ctrl+Break.
    std::optional<bool> is_any_key_down() override {
        for (int key = VK_BACK; key <= 0xFE; ++key) {
            if (GetAsyncKeyState(key) < 0) return true;
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<KeyboardState> create_keyboard_state() {
    return std::make_unique<AsyncKeyboardState>();
}

}  // namespace quenlix::platform

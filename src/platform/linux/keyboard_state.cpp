/*
 * Asks the X server whether a key is held, over a connection that is opened on first use and kept
 * between calls.
 */
#include "platform/keyboard_state.h"

#include <algorithm>
#include <mutex>

#include "platform/linux/x11/connection.h"

namespace quenlix::platform {
namespace {

class X11KeyboardState final : public KeyboardState {
public:
    // The server's own map of the keys, as XQueryKeymap reads it.
    std::optional<bool> is_any_key_down() override {
        const std::scoped_lock lock(mutex_);
        // An xcb connection with an error does not recover, so a new one replaces it. Null means
        // unknown, not that the keys are up.
        if (!connection_ || xcb_connection_has_error(connection_->get()) != 0) {
            auto opened = x11::Connection::open();
            if (!opened) return std::nullopt;
            connection_.emplace(std::move(*opened));
        }
        xcb_connection_t* connection = connection_->get();
        const x11::Reply<xcb_query_keymap_reply_t> keymap(
            xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
        if (!keymap) return std::nullopt;
        // The 32 bytes hold one bit for each key code.
        return std::ranges::any_of(keymap->keys, [](std::uint8_t keys) { return keys != 0; });
    }

private:
    std::mutex mutex_;
    std::optional<x11::Connection> connection_;
};

}  // namespace

std::unique_ptr<KeyboardState> create_keyboard_state() {
    return std::make_unique<X11KeyboardState>();
}

}  // namespace quenlix::platform

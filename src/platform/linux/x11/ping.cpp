#include "platform/linux/x11/ping.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace quenlix::platform::x11 {
namespace {

constexpr Duration kAnswerLimit = 5s;
constexpr Duration kMoment = 100ms;

xcb_window_t parent_of(const Connection& connection, xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection.get(), xcb_query_tree(connection.get(), window), nullptr));
    if (!tree) return XCB_NONE;
    return tree->parent;
}

/// The focus is often in a child of the window that speaks for the application.
std::optional<xcb_window_t> focused_window_that_knows(const Connection& connection, xcb_atom_t protocol) {
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    if (!focus) return std::nullopt;
    for (xcb_window_t window = focus->focus; window != XCB_NONE; window = parent_of(connection, window)) {
        const auto protocols = connection.read_property(window, connection.atom("WM_PROTOCOLS"));
        if (protocols && std::ranges::count(protocols->items(), protocol) > 0) return window;
    }
    return std::nullopt;
}

}  // namespace

void wait_for_focused_application(const Connection& connection) {
    const xcb_atom_t protocol = connection.atom("_NET_WM_PING");
    const auto window = focused_window_that_knows(connection, protocol);
    if (!window) {
        system_clock().sleep_for(kMoment);
        return;
    }

    static std::atomic<std::uint32_t> last_serial = 0;
    const std::uint32_t serial = ++last_serial;
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = *window;
    ping.type = connection.atom("WM_PROTOCOLS");
    std::ranges::copy(std::array{protocol, serial, *window}, ping.data.data32);

    // The answer goes to the root window, where the window manager would look for it.
    connection.watch(connection.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    connection.send(*window, ping);
    connection.wait_for(kAnswerLimit, [&](const xcb_generic_event_t& event) {
        const auto* answer = event_as<xcb_client_message_event_t>(event, XCB_CLIENT_MESSAGE);
        return answer != nullptr && answer->data.data32[0] == protocol && answer->data.data32[1] == serial;
    });
    connection.watch(connection.root(), XCB_EVENT_MASK_NO_EVENT);
    xcb_flush(connection.get());
}

}  // namespace quenlix::platform::x11

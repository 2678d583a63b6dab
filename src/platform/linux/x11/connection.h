#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "base/clock.h"
#include "base/handle.h"
#include "base/result.h"

namespace quenlix::platform::x11 {

template <typename T>
using Reply = Handle<T, std::free>;
using Event = Reply<xcb_generic_event_t>;

/// The event as its own type, if it has this code.
template <typename T>
const T* event_as(const xcb_generic_event_t& event, std::uint8_t code) {
    constexpr std::uint8_t kSentByClient = 0x80;
    return (event.response_type & ~kSentByClient) == code ? reinterpret_cast<const T*>(&event) : nullptr;
}

struct Property {
    xcb_atom_t type = XCB_NONE;
    std::uint8_t bits_per_item = 8;
    std::string bytes;

    static Property of_items(xcb_atom_t type, const std::vector<std::uint32_t>& items);
    std::vector<std::uint32_t> items() const;
};

/// A connection to the X server for talking to other clients' windows, which can vanish at any moment: unlike Xlib,
/// XCB makes a failed request harmless. Safe on any thread, but only one may wait for events.
class Connection {
public:
    static Result<Connection> open();

    xcb_connection_t* get() const { return connection_.get(); }
    xcb_window_t root() const;
    xcb_atom_t atom(std::string_view name) const;
    std::string name_of(xcb_atom_t atom) const;
    xcb_window_t owner_of(xcb_atom_t selection) const;

    /// None where the focus follows the pointer, or nothing has it.
    xcb_window_t input_focus() const;
    /// The ids that the server hands one client all share this part, which tells whose a window is.
    std::uint32_t client_of(xcb_window_t window) const;
    /// The process of the client that made the window. None where the server cannot tell, as for a remote client.
    std::optional<int> process_of(xcb_window_t window) const;

    /// A window that is never shown, and reports changes of its properties.
    xcb_window_t create_window() const;
    void watch(xcb_window_t window, std::uint32_t event_mask) const;

    std::optional<Property> read_property(xcb_window_t window, xcb_atom_t name) const;
    void write_property(xcb_window_t window, xcb_atom_t name, const Property& value) const;

    /// Sends an event to the client that made the window.
    template <typename T>
    void send(xcb_window_t window, const T& event) const {
        union {
            char bytes[32] = {};
            T event;
        } padded;
        padded.event = event;
        xcb_send_event(get(), false, window, XCB_EVENT_MASK_NO_EVENT, padded.bytes);
        xcb_flush(get());
    }

    /// Drops events until one is `wanted`. Returns false when none has come within the limit.
    bool wait_for(Duration limit, const std::function<bool(const xcb_generic_event_t&)>& wanted) const;

private:
    explicit Connection(xcb_connection_t* connection) : connection_(connection) {}

    Handle<xcb_connection_t, xcb_disconnect> connection_;
};

}  // namespace quenlix::platform::x11

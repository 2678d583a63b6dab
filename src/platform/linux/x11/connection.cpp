#include "platform/linux/x11/connection.h"

#include <cstring>

#include <poll.h>
#include <xcb/res.h>

namespace quenlix::platform::x11 {

Property Property::of_items(xcb_atom_t type, const std::vector<std::uint32_t>& items) {
    return {type, 32, std::string(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(std::uint32_t))};
}

std::vector<std::uint32_t> Property::items() const {
    if (bits_per_item != 32 || bytes.empty()) return {};
    std::vector<std::uint32_t> items(bytes.size() / sizeof(std::uint32_t));
    std::memcpy(items.data(), bytes.data(), items.size() * sizeof(std::uint32_t));
    return items;
}

Result<Connection> Connection::open() {
    Connection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) return fail("the X display cannot be opened");
    return connection;
}

xcb_window_t Connection::root() const {
    const xcb_setup_t* setup = xcb_get_setup(get());
    if (setup == nullptr) return XCB_NONE;
    return xcb_setup_roots_iterator(setup).data->root;
}

xcb_atom_t Connection::atom(std::string_view name) const {
    const auto request = xcb_intern_atom(get(), false, static_cast<std::uint16_t>(name.size()), name.data());
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(get(), request, nullptr));
    if (!reply) return XCB_NONE;
    return reply->atom;
}

std::string Connection::name_of(xcb_atom_t atom) const {
    const Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(get(), xcb_get_atom_name(get(), atom), nullptr));
    if (!reply) return {};
    return std::string(xcb_get_atom_name_name(reply.get()), reply->name_len);
}

xcb_window_t Connection::owner_of(xcb_atom_t selection) const {
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(get(), xcb_get_selection_owner(get(), selection), nullptr));
    if (!reply) return XCB_NONE;
    return reply->owner;
}

xcb_window_t Connection::input_focus() const {
    const Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(get(), xcb_get_input_focus(get()), nullptr));
    if (!reply || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT || reply->focus == root()) return XCB_NONE;
    return reply->focus;
}

std::uint32_t Connection::client_of(xcb_window_t window) const {
    const xcb_setup_t* setup = xcb_get_setup(get());
    if (setup == nullptr) return 0;
    return window & ~setup->resource_id_mask;
}

std::optional<int> Connection::process_of(xcb_window_t window) const {
    const xcb_res_client_id_spec_t asked{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const Reply<xcb_res_query_client_ids_reply_t> reply(
        xcb_res_query_client_ids_reply(get(), xcb_res_query_client_ids(get(), 1, &asked), nullptr));
    if (!reply) return std::nullopt;
    for (auto each = xcb_res_query_client_ids_ids_iterator(reply.get()); each.rem > 0;
         xcb_res_client_id_value_next(&each)) {
        const bool is_process = (each.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0;
        if (is_process && xcb_res_client_id_value_value_length(each.data) == 1) {
            return static_cast<int>(*xcb_res_client_id_value_value(each.data));
        }
    }
    return std::nullopt;
}

xcb_window_t Connection::create_window() const {
    const xcb_window_t window = xcb_generate_id(get());
    xcb_create_window(get(), 0, window, root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    watch(window, XCB_EVENT_MASK_PROPERTY_CHANGE);
    return window;
}

void Connection::watch(xcb_window_t window, std::uint32_t event_mask) const {
    xcb_change_window_attributes(get(), window, XCB_CW_EVENT_MASK, &event_mask);
}

std::optional<Property> Connection::read_property(xcb_window_t window, xcb_atom_t name) const {
    constexpr std::uint32_t kAllWords = INT32_MAX / 4;
    const auto request = xcb_get_property(get(), false, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, kAllWords);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(get(), request, nullptr));
    if (!reply || reply->type == XCB_NONE) return std::nullopt;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return Property{reply->type, reply->format, std::string(bytes, xcb_get_property_value_length(reply.get()))};
}

void Connection::write_property(xcb_window_t window, xcb_atom_t name, const Property& value) const {
    const auto count = static_cast<std::uint32_t>(value.bytes.size() * 8 / value.bits_per_item);
    xcb_change_property(get(), XCB_PROP_MODE_REPLACE, window, name, value.type, value.bits_per_item, count,
                        value.bytes.data());
}

bool Connection::wait_for(Duration limit, const std::function<bool(const xcb_generic_event_t&)>& wanted) const {
    const Instant deadline = system_clock().now() + limit;
    xcb_flush(get());
    while (xcb_connection_has_error(get()) == 0) {
        while (const Event event{xcb_poll_for_event(get())}) {
            if (wanted(*event)) return true;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - system_clock().now());
        if (left <= 0ms) break;
        pollfd socket{xcb_get_file_descriptor(get()), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(left.count()));
    }
    return false;
}

}  // namespace quenlix::platform::x11

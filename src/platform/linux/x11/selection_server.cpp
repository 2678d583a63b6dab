#include "platform/linux/x11/selection_server.h"

#include <algorithm>

namespace quenlix::platform::x11 {
namespace {

/// Within the smallest limit that servers set on a request.
constexpr std::size_t kPieceBytes = 240 << 10;

/// X tells its time only in events, so this causes one.
Result<xcb_timestamp_t> server_time() {
    ASSIGN_OR_RETURN(const auto connection, Connection::open());
    connection.write_property(connection.create_window(), XCB_ATOM_WM_NAME, {XCB_ATOM_STRING, 8, ""});
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    connection.wait_for(3s, [&](const xcb_generic_event_t& event) {
        const auto* change = event_as<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY);
        if (change != nullptr) time = change->time;
        return change != nullptr;
    });
    return time;
}

}  // namespace

SelectionServer::SelectionServer(Connection connection, std::string_view selection)
    : connection_(std::move(connection)),
      selection_(atom(selection)),
      thread_([this](const std::stop_token& stop) { serve(stop); }) {}

SelectionServer::~SelectionServer() {
    thread_.request_stop();
    // Any event wakes the thread.
    connection_.write_property(window_, XCB_ATOM_WM_NAME, {XCB_ATOM_STRING, 8, ""});
    xcb_flush(connection_.get());
}

Result<SelectionServer::Ticket> SelectionServer::offer(SelectionContent content) {
    const auto current = offer_.lock();
    ASSIGN_OR_RETURN(const xcb_timestamp_t now, server_time());
    const xcb_window_t owner = content.empty() ? xcb_window_t{XCB_NONE} : window_;
    xcb_set_selection_owner(connection_.get(), owner, selection_, now);
    if (connection_.owner_of(selection_) != owner) return fail("another application holds on to the selection");
    *current = {current->ticket + 1, now, std::move(content)};
    return current->ticket;
}

void SelectionServer::serve(const std::stop_token& stop) {
    while (const Event event{xcb_wait_for_event(connection_.get())}) {
        if (stop.stop_requested()) return;
        if (const auto* request = event_as<xcb_selection_request_event_t>(*event, XCB_SELECTION_REQUEST)) {
            answer(*request);
        } else if (const auto* change = event_as<xcb_property_notify_event_t>(*event, XCB_PROPERTY_NOTIFY)) {
            if (change->state == XCB_PROPERTY_DELETE) send_next_piece({change->window, change->atom});
        } else if (const auto* gone = event_as<xcb_destroy_notify_event_t>(*event, XCB_DESTROY_NOTIFY)) {
            std::erase_if(transfers_, [&](const auto& transfer) { return transfer.first.first == gone->window; });
        } else if (event_as<xcb_selection_clear_event_t>(*event, XCB_SELECTION_CLEAR) != nullptr) {
            // The notice may be older than our latest offer.
            if (const auto current = offer_.lock(); !is_owner()) current->content.clear();
        }
        xcb_flush(connection_.get());
    }
}

void SelectionServer::answer(const xcb_selection_request_event_t& request) {
    const Offer current = offer_.copy();
    // Very old clients name no property.
    const Destination destination{request.requestor, request.property != XCB_NONE ? request.property : request.target};
    const bool converted = request.target == multiple_ ? convert_several(current, destination)
                                                       : convert(current, request.target, destination);
    xcb_selection_notify_event_t notice{};
    notice.response_type = XCB_SELECTION_NOTIFY;
    notice.time = request.time;
    notice.requestor = request.requestor;
    notice.selection = request.selection;
    notice.target = request.target;
    if (converted) notice.property = destination.second;
    connection_.send(request.requestor, notice);
}

bool SelectionServer::convert(const Offer& offer, xcb_atom_t target, Destination destination) {
    const auto [window, property] = destination;
    transfers_.erase(destination);
    if (target == targets_) {
        std::vector targets{targets_, timestamp_, multiple_};
        for (const SelectionFormat& format : offer.content) targets.push_back(format.target);
        connection_.write_property(window, property, Property::of_items(XCB_ATOM_ATOM, targets));
        return true;
    }
    if (target == timestamp_) {
        connection_.write_property(window, property, Property::of_items(XCB_ATOM_INTEGER, {offer.since}));
        return true;
    }

    const auto format = std::ranges::find(offer.content, target, &SelectionFormat::target);
    if (format == offer.content.end()) return false;
    if (format->on_read) format->on_read(window);
    if (const auto size = static_cast<std::uint32_t>(format->value->bytes.size()); size > kPieceBytes) {
        connection_.watch(window, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        connection_.write_property(window, property, Property::of_items(atom("INCR"), {size}));
        transfers_[destination] = {format->value};
    } else {
        connection_.write_property(window, property, *format->value);
    }
    return true;
}

/// The list holds pairs of target and property. A property is struck out where its target is refused.
bool SelectionServer::convert_several(const Offer& offer, Destination list) {
    const auto [window, property] = list;
    const auto wanted = connection_.read_property(window, property);
    if (!wanted) return false;
    std::vector pairs = wanted->items();
    for (std::size_t index = 0; index + 1 < pairs.size(); index += 2) {
        if (!convert(offer, pairs[index], {window, pairs[index + 1]})) pairs[index + 1] = XCB_NONE;
    }
    connection_.write_property(window, property, Property::of_items(wanted->type, pairs));
    return true;
}

/// An empty piece ends the transfer.
void SelectionServer::send_next_piece(Destination destination) {
    const auto entry = transfers_.find(destination);
    if (entry == transfers_.end()) return;
    auto& [value, sent] = entry->second;
    const Property piece{value->type, value->bits_per_item, value->bytes.substr(sent, kPieceBytes)};
    connection_.write_property(destination.first, destination.second, piece);
    sent += piece.bytes.size();
    if (piece.bytes.empty()) transfers_.erase(entry);
}

}  // namespace quenlix::platform::x11

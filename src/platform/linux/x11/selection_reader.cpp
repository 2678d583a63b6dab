#include "platform/linux/x11/selection_reader.h"

namespace quenlix::platform::x11 {
namespace {

/// Long enough for an owner to encode a large screenshot.
constexpr Duration kAnswerLimit = 3s;
constexpr Duration kTransferLimit = 30s;

}  // namespace

Result<SelectionReader> SelectionReader::open(std::string_view selection) {
    ASSIGN_OR_RETURN(auto connection, Connection::open());
    return SelectionReader(std::move(connection), selection);
}

SelectionReader::SelectionReader(Connection connection, std::string_view selection)
    : connection_(std::move(connection)), selection_(connection_.atom(selection)) {}

std::vector<std::string> SelectionReader::targets() {
    std::vector<std::string> names;
    for (const xcb_atom_t target : read("TARGETS").value_or(Property{}).items()) {
        names.push_back(connection_.name_of(target));
    }
    return names;
}

std::optional<Property> SelectionReader::read(std::string_view target, std::size_t max_bytes) {
    if (stalled_) return std::nullopt;
    xcb_convert_selection(connection_.get(), window_, selection_, connection_.atom(target), property_,
                          XCB_CURRENT_TIME);
    bool granted = false;
    wait_for([&](const xcb_generic_event_t& event) {
        const auto* answer = event_as<xcb_selection_notify_event_t>(event, XCB_SELECTION_NOTIFY);
        granted = answer != nullptr && answer->property != XCB_NONE;
        return answer != nullptr;
    });
    if (!granted) return std::nullopt;

    auto value = take_property();
    if (value && value->type == connection_.atom("INCR")) return read_in_pieces(max_bytes);
    if (value && value->bytes.size() > max_bytes) return std::nullopt;
    return value;
}

bool SelectionReader::wait_for(const std::function<bool(const xcb_generic_event_t&)>& wanted) {
    stalled_ = !connection_.wait_for(kAnswerLimit, wanted);
    return !stalled_;
}

/// Deleting the property tells the owner to go on.
std::optional<Property> SelectionReader::take_property() {
    auto value = connection_.read_property(window_, property_);
    xcb_delete_property(connection_.get(), window_, property_);
    xcb_flush(connection_.get());
    return value;
}

// What is too large is still read to its end, since some owners serve nobody else until then.
std::optional<Property> SelectionReader::read_in_pieces(std::size_t max_bytes) {
    const auto is_next_piece = [this](const xcb_generic_event_t& event) {
        const auto* change = event_as<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY);
        return change != nullptr && change->atom == property_ && change->state == XCB_PROPERTY_NEW_VALUE;
    };
    const Instant deadline = system_clock().now() + kTransferLimit;
    std::string bytes;
    while (system_clock().now() < deadline && wait_for(is_next_piece)) {
        const auto piece = take_property();
        if (!piece) continue;
        const bool fits = bytes.size() <= max_bytes;
        if (piece->bytes.empty()) {
            if (!fits) return std::nullopt;
            return Property{piece->type, piece->bits_per_item, std::move(bytes)};
        }
        if (fits) bytes += piece->bytes;
    }
    stalled_ = true;
    return std::nullopt;
}

}  // namespace quenlix::platform::x11

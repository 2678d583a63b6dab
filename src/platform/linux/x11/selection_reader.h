#pragma once

#include <limits>

#include "platform/linux/x11/connection.h"

namespace quenlix::platform::x11 {

/// Asks the owner of a selection for its content. An owner that stops answering is asked nothing more, so a frozen
/// application costs one wait. For one thread.
class SelectionReader {
public:
    static Result<SelectionReader> open(std::string_view selection);

    /// The names of the formats on offer, in the owner's order.
    std::vector<std::string> targets();

    /// None when the owner refuses, stalls or has more than `max_bytes`.
    std::optional<Property> read(std::string_view target,
                                 std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

private:
    SelectionReader(Connection connection, std::string_view selection);

    bool wait_for(const std::function<bool(const xcb_generic_event_t&)>& wanted);
    std::optional<Property> take_property();
    std::optional<Property> read_in_pieces(std::size_t max_bytes);

    Connection connection_;
    xcb_atom_t selection_;
    xcb_atom_t property_ = connection_.atom("QUENLIX_SELECTION");
    xcb_window_t window_ = connection_.create_window();
    bool stalled_ = false;
};

}  // namespace quenlix::platform::x11

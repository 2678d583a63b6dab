#pragma once

#include <map>
#include <memory>
#include <thread>

#include "base/guarded.h"
#include "platform/linux/x11/connection.h"

namespace quenlix::platform::x11 {

struct SelectionFormat {
    xcb_atom_t target;
    /// Shared with transfers under way, which go on after the selection has changed.
    std::shared_ptr<const Property> value;
    /// If set, called on the server's thread at each request for this format, with the window that asked.
    std::function<void(xcb_window_t requestor)> on_read = {};
};

using SelectionContent = std::vector<SelectionFormat>;

/// Owns a selection, and answers requests for it on a thread of its own. Safe on any thread.
class SelectionServer {
public:
    /// Tells one offer from the next.
    using Ticket = std::uint64_t;

    SelectionServer(Connection connection, std::string_view selection);
    ~SelectionServer();

    xcb_atom_t atom(std::string_view name) const { return connection_.atom(name); }
    const Connection& connection() const { return connection_; }

    /// Takes the selection. Without a format, leaves it with no owner.
    Result<Ticket> offer(SelectionContent content);

    bool is_owner() const { return connection_.owner_of(selection_) == window_; }
    bool is_current(Ticket ticket) const { return offer_.lock()->ticket == ticket && is_owner(); }

private:
    struct Offer {
        Ticket ticket = 0;
        xcb_timestamp_t since = XCB_CURRENT_TIME;
        SelectionContent content;
    };

    /// A value that is too large for one request, on its way to a property of a window.
    struct Transfer {
        std::shared_ptr<const Property> value;
        std::size_t sent = 0;
    };
    using Destination = std::pair<xcb_window_t, xcb_atom_t>;

    void serve(const std::stop_token& stop);
    void answer(const xcb_selection_request_event_t& request);
    bool convert(const Offer& offer, xcb_atom_t target, Destination destination);
    bool convert_several(const Offer& offer, Destination list);
    void send_next_piece(Destination destination);

    Connection connection_;
    xcb_atom_t selection_;
    xcb_atom_t targets_ = atom("TARGETS");
    xcb_atom_t timestamp_ = atom("TIMESTAMP");
    xcb_atom_t multiple_ = atom("MULTIPLE");
    xcb_window_t window_ = connection_.create_window();
    Guarded<Offer> offer_;
    /// Only for the server's thread.
    std::map<Destination, Transfer> transfers_;
    std::jthread thread_;
};

}  // namespace quenlix::platform::x11

/*
 * Records emitted events through a listener set up on construction, for tests to query by name or
 * payload.
 */
#include "support/recorded_events.h"

namespace quenlix::testing {

RecordedEvents::RecordedEvents() {
    listen_to_all([this](const Event& event) {
        // The strings are copied, so entries do not depend on the event after the listener
        // returns.
        entries_.lock()->push_back({std::string(event.name), event.payload, std::string(event.window)});
    });
}

std::vector<std::string> RecordedEvents::names() const {
    std::vector<std::string> names;
    for (const Entry& entry : all()) names.push_back(entry.name);
    return names;
}

std::vector<Json> RecordedEvents::payloads(std::string_view name) const {
    std::vector<Json> payloads;
    for (const Entry& entry : all()) {
        if (entry.name == name) payloads.push_back(entry.payload);
    }
    return payloads;
}

}  // namespace quenlix::testing

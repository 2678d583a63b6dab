#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "shell/typed_events.h"
#include "support/results.h"

namespace quenlix::testing {

/// Events that remember what was emitted.
class RecordedEvents : public Events {
public:
    struct Entry {
        std::string name;
        Json payload;
        std::string window;
    };

    RecordedEvents();

    std::vector<Entry> all() const { return entries_.copy(); }
    std::vector<std::string> names() const;
    std::vector<Json> payloads(std::string_view name) const;
    void clear() { entries_.lock()->clear(); }

    /// Mounts a table of these events, as the program's setup mounts its own. May be called again to add more.
    void use_typed_events(const TypedEventRegistry& registry) {
        table_.mount(registry);
        mount_typed_events(table_);
    }

    template <typename... Payloads>
    void use_typed_events() {
        TypedEventRegistry registry;
        (must(registry.add<Payloads>()), ...);
        use_typed_events(registry);
    }

private:
    TypedEventTable table_;
    Guarded<std::vector<Entry>> entries_;
};

}  // namespace quenlix::testing

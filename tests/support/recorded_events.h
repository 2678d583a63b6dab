#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "shell/events.h"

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

private:
    Guarded<std::vector<Entry>> entries_;
};

}  // namespace quenlix::testing

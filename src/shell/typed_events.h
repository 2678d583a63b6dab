#pragma once

#include <optional>
#include <shared_mutex>
#include <span>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/json_encode.h"
#include "base/result.h"
#include "shell/events.h"

namespace quenlix {

/// "StreamTextEvent" gives "stream-text-event".
std::string typed_event_name(std::string_view type_name);

struct TypedEventRegistration {
    std::string name;
    std::type_index payload;
};

/// The events that are named after their payload's type, in the order of registration. Built once at start-up.
class TypedEventRegistry {
public:
    /// Fails for a name that is already taken.
    template <typename Payload>
    Result<void> add() {
        return add(typed_event_name(kDescription<Payload>.name), typeid(Payload));
    }

    Result<void> add(std::string name, std::type_index payload);

    std::span<const TypedEventRegistration> registrations() const { return registrations_; }

private:
    std::vector<TypedEventRegistration> registrations_;
};

/// Which event each payload type is sent as. Written once during setup, before anything emits; then read from any
/// thread.
class TypedEventTable {
public:
    void mount(const TypedEventRegistry& registry);

    /// None for a type that was never registered.
    std::optional<std::string> find(std::type_index payload) const;

private:
    mutable std::shared_mutex lock_;
    std::unordered_map<std::type_index, std::string> names_;
};

/// Broadcasts a payload under the name its type was registered with, on `events`' mounted table. A failure to encode or
/// deliver it is returned. Emitting before the table is mounted, or a type that is not in it, is a programming error
/// and throws std::logic_error.
Result<void> emit_typed_event(Events& events, std::type_index payload, const std::function<Json()>& encode);

template <typename Payload>
Result<void> emit_typed_event(Events& events, const Payload& payload) {
    return emit_typed_event(events, typeid(Payload), [&] { return encode_json(payload); });
}

}  // namespace quenlix

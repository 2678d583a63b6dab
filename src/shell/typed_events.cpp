/*
 * Links payload types to event names in three steps: the registry checks and collects names,
 * mounting copies them into a table, and emitting looks the type up there. The table must
 * therefore be filled from a finished registry before the first event is sent.
 */
#include "shell/typed_events.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "base/text.h"

namespace quenlix {
namespace {

/// What the pages' event system accepts as a name.
bool is_valid_event_name(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char letter) {
        const bool is_letter_or_digit =
            (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9');
        return is_letter_or_digit || letter == '-' || letter == '/' || letter == ':' || letter == '_';
    });
}

}  // namespace

std::string typed_event_name(std::string_view type_name) {
    std::string name;
    for (const char letter : type_name) {
        // Each capital after the first character gets a dash, even within a run of capitals:
        // "JSONEvent" gives "j-s-o-n-event".
        if (letter >= 'A' && letter <= 'Z' && !name.empty()) name += '-';
        name += letter;
    }
    return to_ascii_lower(name);
}

Result<void> TypedEventRegistry::add(std::string name, std::type_index payload) {
    if (!is_valid_event_name(name)) return fail("`{}` is not a valid event name", name);
    if (std::ranges::find(registrations_, name, &TypedEventRegistration::name) != registrations_.end()) {
        return fail("the event `{}` is registered twice", name);
    }
    registrations_.push_back({std::move(name), payload});
    return {};
}

void TypedEventTable::mount(const TypedEventRegistry& registry) {
    const std::unique_lock writing(lock_);
    // try_emplace keeps the name already present if a payload type occurs again.
    for (const auto& [name, payload] : registry.registrations()) names_.try_emplace(payload, name);
}

std::optional<std::string> TypedEventTable::find(std::type_index payload) const {
    const std::shared_lock reading(lock_);
    const auto entry = names_.find(payload);
    if (entry == names_.end()) return std::nullopt;
    // The name is returned as a copy, so the caller can use it after the lock is released.
    return entry->second;
}

Result<void> emit_typed_event(Events& events, std::type_index payload, const std::function<Json()>& encode) {
    const TypedEventTable* table = events.typed_event_table();
    if (!table) throw std::logic_error("a typed event was emitted before the table was mounted");
    const auto name = table->find(payload);
    if (!name) throw std::logic_error(std::string("no typed event is registered for ") + payload.name());
    // Only encoding and sending lie inside the try block. The two logic errors above are thrown
    // outside it and reach the caller, whereas an exception from `encode` becomes a returned
    // failure.
    try {
        return events.emit_checked(*name, encode());
    } catch (const std::exception& error) {
        return fail("{}", error.what());
    }
}

}  // namespace quenlix

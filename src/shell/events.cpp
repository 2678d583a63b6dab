#include "shell/events.h"

#include <fmt/ranges.h>

#include "base/json.h"
#include "base/log.h"
#include "base/scope_exit.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::events"};

/// Set while this thread logs a listener's failure. In debug mode that log line is an event too, and a listener that
/// fails on every event would fail on it again, without end: such a second failure is dropped.
thread_local bool reporting_failure = false;

}  // namespace

void Events::emit(std::string_view name) {
    emit(name, Json());
}

void Events::emit(std::string_view name, const Json& payload) {
    emit_to({}, name, payload);
}

void Events::emit_to(std::string_view window, std::string_view name, const Json& payload) {
    const auto delivered = deliver(window, name, payload);
    if (delivered || reporting_failure) return;
    reporting_failure = true;
    const ScopeExit reported([] { reporting_failure = false; });
    kLog.error("A listener of the event '{}' failed: {}", name, delivered.error());
}

Result<void> Events::emit_checked(std::string_view name, const Json& payload) {
    return deliver({}, name, payload);
}

// A listener that fails must not keep the event from the others, the pages among them.
Result<void> Events::deliver(std::string_view window, std::string_view name, const Json& payload) {
    std::vector<std::string> failures;
    for (const auto& listener : listeners_.copy()) {
        try {
            (*listener)({name, payload, window});
        } catch (const std::exception& error) {
            failures.emplace_back(error.what());
        }
    }
    if (failures.empty()) return {};
    return fail("{}", fmt::join(failures, "; "));
}

void Events::listen(std::string name, Listener listener) {
    listen_to_all([name = std::move(name), listener = std::move(listener)](const Event& event) {
        if (event.name == name) listener(event);
    });
}

void Events::listen_to_all(Listener listener) {
    listeners_.lock()->push_back(std::make_shared<const Listener>(std::move(listener)));
}

}  // namespace quenlix

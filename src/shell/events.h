#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/guarded.h"
#include "base/json_fwd.h"
#include "base/result.h"

namespace quenlix {

class TypedEventTable;

inline constexpr std::string_view kMainWindow = "main";
inline constexpr std::string_view kOverlayWindow = "recording_overlay";

/// Valid only during the listener's call.
struct Event {
    std::string_view name;
    const Json& payload;
    /// The label of the one window that it is meant for; empty when it is for all.
    std::string_view window;
};

/// Carries named events to the pages and to listeners inside the program. Safe to call from any thread.
/// Listeners run on the emitting thread with no lock held, and stay for the life of this object. Each gets every
/// event, however those before it fared; `emit` logs their failures, but not a failure on the event of such a log line.
class Events {
public:
    using Listener = std::function<void(const Event&)>;

    void emit(std::string_view name);
    void emit(std::string_view name, const Json& payload);
    void emit_to(std::string_view window, std::string_view name, const Json& payload);
    /// As `emit`, but returns what the listeners failed with in place of logging it.
    Result<void> emit_checked(std::string_view name, const Json& payload);

    void listen(std::string name, Listener listener);
    void listen_to_all(Listener listener);

    /// The table must outlive this object. Mounted once during setup, before the first typed event.
    void mount_typed_events(const TypedEventTable& table) { typed_events_ = &table; }
    /// Null until the table is mounted.
    const TypedEventTable* typed_event_table() const { return typed_events_; }

private:
    Result<void> deliver(std::string_view window, std::string_view name, const Json& payload);

    std::atomic<const TypedEventTable*> typed_events_ = nullptr;
    Guarded<std::vector<std::shared_ptr<const Listener>>> listeners_;
};

}  // namespace quenlix

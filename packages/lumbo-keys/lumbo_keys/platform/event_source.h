#pragma once

#include <functional>
#include <memory>
#include <set>

#include "base/result.h"
#include "lumbo_keys/hook_context.h"

namespace lumbo_keys {

/// Feeds the whole desktop's key and mouse-button events, injected ones too, to a HookContext and carries out its
/// verdicts, on a thread of its own. Destruction ends that thread. Several may exist at once.
class EventSource {
public:
    virtual ~EventSource() = default;

    /// Names the hotkeys that are about to be blocked, for a system that can withhold only the events which it was
    /// asked for beforehand. Returns when that is in force.
    virtual void intercept(const std::set<Hotkey>&) {}
};

/// Returns once the hook is in place, or with the reason why it is not: "Failed to install keyboard hook: " or
/// "Failed to install mouse hook: " and the system's text. The context outlives the source.
quenlix::Result<std::unique_ptr<EventSource>> start_event_source(HookContext& context);

using EventSourceFactory = std::function<decltype(start_event_source)>;

}  // namespace lumbo_keys

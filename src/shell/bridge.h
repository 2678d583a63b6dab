#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/distribution.h"
#include "base/executor.h"
#include "base/guarded.h"
#include "shell/command_call.h"
#include "shell/events.h"

namespace quenlix {

/// Names a function that a page has registered.
using CallbackId = std::uint64_t;

/// The back end's end of the bridge to the pages: takes their calls, and carries answers and events to them.
class Bridge {
public:
    /// Runs a script in the window with that label. Called on the main thread.
    using Evaluate = std::function<void(std::string_view window, const std::string& script)>;

    /// A service that answers at once.
    using Service = std::function<Result<Json>(const CommandCall&)>;

    /// `dispatch` gets every call whose name does not begin with "plugin:".
    Bridge(Executor& main_thread, Events& events, Evaluate evaluate, CommandHandler dispatch);

    /// The script that gives a document its `window.__QUENLIX__`.
    static std::string page_script(const Distribution& distribution);

    /// Adds a "plugin:" command for the windows that the access list names. A background one runs on the pool, the
    /// others on the main thread; a deferred one answers through `respond`, when it likes. Main thread only.
    void add_service(std::string key, Service service);
    void add_background_service(std::string key, Executor& pool, Service service);
    void add_deferred_service(std::string key, std::function<void(CommandCall)> service);

    /// Takes a text that the document at `source` has posted. Main thread only.
    void receive(std::string_view window, std::string_view source, std::string_view text);

    /// Calls a page's callback with the message. Safe on any thread; messages arrive in the order sent.
    void send(std::string window, CallbackId callback, const Json& message);

private:
    struct Subscription {
        std::string window;
        std::string event;
        CallbackId callback;
    };

    void route(CommandCall call);
    void add_event_services(Events& events);
    void forward(const Event& event);

    Executor& main_thread_;
    Evaluate evaluate_;
    CommandHandler dispatch_;
    std::map<std::string, std::function<void(CommandCall)>> services_;
    Guarded<std::map<std::uint64_t, Subscription>> subscriptions_;
    std::uint64_t last_subscription_id_ = 0;
};

/// A service's required arguments.
Result<std::string> text_argument(const CommandCall& call, std::string_view key);
Result<std::uint64_t> id_argument(const CommandCall& call, std::string_view key);

}  // namespace quenlix

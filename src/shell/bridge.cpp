/*
 * Carries JSON messages between the pages and the back end. A posted text is checked for its
 * origin, parsed and routed, either to the dispatch handler or, for a "plugin:" name, to a
 * registered service that the window may use. Answers and events both leave through send, which
 * posts a script to the main thread. Subscriptions are guarded because events can be emitted on
 * any thread, whereas the service table has no lock and relies on being used on the main thread.
 */
#include "shell/bridge.h"

#include "base/json_encode.h"
#include "base/log.h"
#include "base/url.h"
#include "embedded/bridge_script.h"
#include "platform/desktop.h"
#include "platform/system_info.h"
#include "shell/access_list.h"
#include "shell/spoiled_message.h"

namespace quenlix {
namespace {

using platform::Protocol;

constexpr Logger kLog{"quenlix_lib::bridge"};

std::optional<std::uint64_t> id_member(const Json& object, std::string_view name) {
    const Json* member = find_member(object, name);
    // Negative numbers, fractions and strings are turned down here, so -1 or "7" is no id.
    if (member == nullptr || !member->is_number_unsigned()) return std::nullopt;
    return member->get<std::uint64_t>();
}

auto invalid_argument(const CommandCall& call, std::string_view key, std::string_view expectation) {
    return fail("invalid args `{}` for command `{}`: expected {}", key, call.name, expectation);
}

// Turns an exception into an error answer. On a pool thread the handler in receive could not catch
// it, and the page would wait for an answer that does not come.
Result<Json> answer_of(const Bridge::Service& service, const CommandCall& call) try {
    return service(call);
} catch (const std::exception& error) {
    return fail("{}", error.what());
}

}  // namespace

Result<std::string> text_argument(const CommandCall& call, std::string_view key) {
    if (auto text = string_member(call.arguments, key)) return std::move(*text);
    return invalid_argument(call, key, "a string");
}

Result<std::uint64_t> id_argument(const CommandCall& call, std::string_view key) {
    if (const auto id = id_member(call.arguments, key)) return *id;
    return invalid_argument(call, key, "an id");
}

Bridge::Bridge(Executor& main_thread, Events& events, Evaluate evaluate, CommandHandler dispatch)
    : main_thread_(main_thread), evaluate_(std::move(evaluate)), dispatch_(std::move(dispatch)) {
    add_event_services(events);
    // Events has no way to remove a listener, so this object must live for as long as events may
    // be emitted.
    events.listen_to_all([this](const Event& event) { forward(event); });
}

std::string Bridge::page_script(const Distribution& distribution) {
    Json for_pages = {{"links", encode_json(distribution.links)}};
    // Without a model the member is left out, not set to null.
    if (distribution.onboarding_model) for_pages["onboarding_model"] = *distribution.onboarding_model;
    const Json configuration = {
        {"pageOrigin", platform::origin_of(Protocol::Pages)},
        {"fileOrigin", platform::origin_of(Protocol::Files)},
        {"os", {{"platform", platform::platform_name()}, {"os_type", platform::platform_name()}, {"arch", "x86_64"}}},
        {"distribution", for_pages},
    };
    // The embedded script has to be an expression that yields a function, since it is called here
    // with the configuration as its argument.
    return fmt::format("{}({});", embedded::bridge_script(), to_json_text(configuration));
}

void Bridge::add_service(std::string key, Service service) {
    add_deferred_service(std::move(key),
                         [service = std::move(service)](const CommandCall& call) { call.respond(service(call)); });
}

void Bridge::add_background_service(std::string key, Executor& pool, Service service) {
    add_deferred_service(std::move(key), [&pool, service = std::move(service)](CommandCall call) {
        // The job refers to the service inside the table's entry. That holds because entries are
        // not removed and a map does not move them, but the bridge must outlive the pool's jobs.
        pool.post([&service, call = std::move(call)] { call.respond(answer_of(service, call)); });
    });
}

void Bridge::add_deferred_service(std::string key, std::function<void(CommandCall)> service) {
    // With a key that is already taken, emplace changes nothing, so the first registration stands.
    services_.emplace(std::move(key), std::move(service));
}

void Bridge::receive(std::string_view window, std::string_view source, std::string_view text) {
    // Comes before any parsing, so a foreign page can neither run a command nor clear
    // subscriptions.
    if (!has_origin(source, platform::origin_of(Protocol::Pages))) {
        kLog.warn("Refused a message from a foreign page in window '{}'", window);
        return;
    }
    auto parsed = parse_json(text);
    std::optional<std::string> refusal;
    if (!parsed) {
        // Even a text that does not parse may yield enough to find the callback. The page then
        // gets the refusal as an error, where its promise would otherwise stay open.
        if (auto spoiled = read_spoiled_message(text)) {
            parsed = std::move(spoiled->message);
            refusal = std::move(spoiled->refusal);
        }
    }
    const Json message = parsed.value_or(Json());
    // The notice of a new document is handled before the callback is looked for, and gets no
    // answer.
    if (find_member(message, "loaded") != nullptr) {
        // The previous document took its callbacks with it.
        std::erase_if(*subscriptions_.lock(), [&](const auto& entry) { return entry.second.window == window; });
        return;
    }
    const auto callback = id_member(message, "callback");
    auto command = string_member(message, "command");
    if (!callback || !command) {
        kLog.warn("Refused a malformed message from window '{}'", window);
        return;
    }

    // Holds its own copies of the window and the callback, since a deferred service may answer
    // long after this call and its views are gone.
    auto respond = [this, window = std::string(window), callback = *callback](const Result<Json>& answer) {
        send(window, callback, answer ? Json{{"value", *answer}} : Json{{"error", answer.error()}});
    };
    // A message recovered from a spoiled text is answered but not routed, so its command does not
    // run.
    if (refusal) return respond(fail_with(*refusal));
    // Catches what the handler or a service throws on this thread. The call gets a copy of
    // respond, which leaves this one usable below.
    try {
        route({std::move(*command), message.value("args", Json()), std::string(window), respond});
    } catch (const std::exception& error) {
        kLog.error("A command failed unexpectedly: {}", error.what());
        respond(fail("{}", error.what()));
    }
}

void Bridge::route(CommandCall call) {
    // Both are copied first, because the call may have been moved into dispatch_ by the time the
    // last line needs them.
    const std::string name = call.name;
    const auto respond = call.respond;
    if (!name.starts_with(kPluginPrefix)) {
        if (dispatch_(std::move(call))) return;
    } else if (!is_granted(call.window, name)) {
        return respond(fail("Command {} not allowed by ACL", name));
    } else if (const auto service = services_.find(name); service != services_.end()) {
        return service->second(std::move(call));
    }
    respond(fail("Command {} not found", name));
}

void Bridge::send(std::string window, CallbackId callback, const Json& message) {
    // The optional chaining makes this do nothing in a document that has no bridge object.
    auto script = fmt::format("window.__QUENLIX__?.deliver({},{})", callback, to_json_text(message));
    main_thread_.post([this, window = std::move(window), script = std::move(script)] { evaluate_(window, script); });
}

void Bridge::add_event_services(Events& events) {
    add_service("plugin:event|listen", [this](const CommandCall& call) -> Result<Json> {
        ASSIGN_OR_RETURN(auto event, text_argument(call, "event"));
        ASSIGN_OR_RETURN(const auto callback, id_argument(call, "handler"));
        // Ids start at 1 and are not reused, so a late unlisten cannot remove a newer
        // subscription. The counter needs no lock, as this service runs on the main thread.
        subscriptions_.lock()->emplace(++last_subscription_id_, Subscription{call.window, std::move(event), callback});
        return Json(last_subscription_id_);
    });
    add_service("plugin:event|unlisten", [this](const CommandCall& call) -> Result<Json> {
        ASSIGN_OR_RETURN(const auto id, id_argument(call, "eventId"));
        subscriptions_.lock()->erase(id);
        return Json();
    });
    add_service("plugin:event|emit", [&events](const CommandCall& call) -> Result<Json> {
        ASSIGN_OR_RETURN(const auto event, text_argument(call, "event"));
        // Goes to every window, the sender's included, and to listeners in the program. A missing
        // payload becomes null.
        events.emit(event, call.arguments.value("payload", Json()));
        return Json();
    });
}

// Log records are events too, so nothing on this path may log.
void Bridge::forward(const Event& event) {
    const auto subscriptions = subscriptions_.lock();
    for (const auto& [id, subscription] : *subscriptions) {
        if (subscription.event != event.name) continue;
        // An event for "main" skips the overlay's subscriptions, while one with no window reaches
        // each subscriber to its name.
        if (!event.window.empty() && event.window != subscription.window) continue;
        send(subscription.window, subscription.callback,
             {{"event", event.name}, {"id", id}, {"payload", event.payload}});
    }
}

}  // namespace quenlix

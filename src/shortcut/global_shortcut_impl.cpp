/*
 * Maps shortcuts of the system service to binding ids and passes their presses and releases on to
 * the handler. A registration is validated, offered to the service and then entered in
 * registrations_, whose lock is held throughout the last two steps. Events go the other way: the
 * service's callback only puts them into fired_, and thread_ takes them out, looks up the binding
 * and calls the handler with no lock held.
 */
#include "shortcut/global_shortcut_impl.h"

#include <algorithm>

#include "base/executor.h"
#include "base/log.h"
#include "base/text.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::shortcut::global_shortcut_impl"};

Result<void> logged(Severity severity, std::string_view what, Result<void> result) {
    if (!result) kLog.write(severity, "{}: {}", fmt::make_format_args(what, result.error()));
    return result;
}

}  // namespace

// The text is checked part by part before it is parsed, so that these mistakes get a message of
// their own. In "ctrl+shift" both parts are modifier words, has_main_key stays false and the text
// is refused; in "ctrl+shift+a" the last part sets it.
Result<platform::Shortcut> validate_shortcut_for_global_service(std::string_view text) {
    if (is_blank(text)) return fail("Shortcut cannot be empty");

    bool has_main_key = false;
    for (const std::string_view piece : split(text, '+')) {
        const std::string part = to_lower(trim(piece));
        if (part == "fn" || part == "function") {
            return fail("The 'fn' key is not supported by the global-shortcut service");
        }
        has_main_key |= !platform::is_modifier_word(part);
    }
    if (!has_main_key) {
        return fail("Global shortcuts must include a main key (letter, number, F-key, etc.) in addition to modifiers");
    }
    return platform::parse_shortcut(text).context(fmt::format("Failed to parse shortcut '{}'", text));
}

// thread_ is the last member, so it starts when the others are ready and is joined before they are
// destroyed.
GlobalShortcutBackend::GlobalShortcutBackend(GlobalShortcutsFactory create_service, ShortcutHandler handler)
    : create_service_(std::move(create_service)), handler_(std::move(handler)), thread_([this](std::stop_token stop) {
          while (const auto fired = fired_.receive(stop)) run_guarded([&] { on_global_shortcut_event(*fired); });
      }) {}

Result<void> GlobalShortcutBackend::register_binding(const ShortcutBinding& binding) {
    const std::string& text = binding.current_binding;
    const auto shortcut = validate_shortcut_for_global_service(text);
    if (!shortcut) {
        kLog.warn("register_global_shortcut validation error for binding '{}': {}", text, shortcut.error());
        return fail_with(shortcut.error());
    }

    const auto registrations = registrations_.lock();
    // The map is keyed by shortcut, so a binding that registers its own present shortcut again is
    // refused as well, unless it is unregistered first.
    if (registrations->contains(*shortcut)) {
        return logged(Severity::Warn, "register_global_shortcut duplicate error",
                      fail("Shortcut '{}' is already in use", text));
    }
    // The new shortcut is added before the old one is removed, so a refusal by the service leaves
    // the binding with what it had.
    RETURN_IF_ERROR(logged(Severity::Error, "register_global_shortcut registration error",
                           add_to_service(*shortcut).context(fmt::format("Couldn't register shortcut '{}'", text))));
    // Usually the binding had no shortcut before.
    static_cast<void>(remove(*registrations, binding.id));
    registrations->emplace(*shortcut, binding.id);
    return {};
}

Result<void> GlobalShortcutBackend::unregister_binding(const ShortcutBinding& binding) {
    const std::string& text = binding.current_binding;
    // Removal goes by id, and the text serves only for the messages below. The temporary lock ends
    // with this statement.
    auto removed = remove(*registrations_.lock(), binding.id);
    if (removed) return {};

    if (const auto shortcut = platform::parse_shortcut(text); !shortcut) {
        return logged(Severity::Error, "unregister_global_shortcut parse error",
                      fail("Failed to parse shortcut '{}' for unregistration: {}", text, shortcut.error()));
    }
    return logged(Severity::Error, "unregister_global_shortcut error",
                  fail("Failed to unregister shortcut '{}': {}", text, removed.error()));
}

Result<void> GlobalShortcutBackend::add_to_service(const platform::Shortcut& shortcut) {
    if (!service_) {
        ASSIGN_OR_RETURN(service_, create_service_([this](const platform::Shortcut& fired, bool pressed) {
                             fired_.send({fired, pressed});
                         }));
    }
    return service_->add(shortcut);
}

Result<void> GlobalShortcutBackend::remove(Registrations& registrations, const std::string& binding_id) {
    const auto entry = std::ranges::find(registrations, binding_id, &Registrations::value_type::second);
    if (entry == registrations.end()) return fail("it is not registered");
    // service_ is set here, because an entry exists only after add_to_service has succeeded. The
    // entry is erased last, so it survives a refusal by the service and the removal can be
    // repeated.
    RETURN_IF_ERROR(service_->remove(entry->first));
    registrations.erase(entry);
    return {};
}

void GlobalShortcutBackend::on_global_shortcut_event(const Fired& fired) {
    // A copy lets the handler register and unregister without meeting a held lock. An event still
    // queued when its binding is removed finds no entry and is dropped.
    const Registrations registrations = registrations_.copy();
    const auto entry = registrations.find(fired.shortcut);
    if (entry == registrations.end()) return;

    const std::string text = to_string(fired.shortcut);
    kLog.debug("global-shortcut event: binding={}, shortcut={}, state={}", entry->second, text,
               fired.pressed ? "Pressed" : "Released");
    handler_(entry->second, text, fired.pressed);
}

}  // namespace quenlix

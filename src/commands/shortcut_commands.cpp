/*
 * Passes shortcut commands on to the one Shortcuts service in the context, which holds the logic.
 * Where the service answers with a result, it is returned unchanged; where it returns nothing to
 * report, the handler answers with success.
 */
#include "commands/shortcut_commands.h"

#include "shortcut/shortcuts.h"

namespace quenlix {

Result<BindingResponse> change_binding(const CommandContext& context, const std::string& id,
                                       const std::string& binding) {
    return context.get<Shortcuts>().change_binding(id, binding);
}

Result<BindingResponse> reset_binding(const CommandContext& context, const std::string& id) {
    return context.get<Shortcuts>().reset_binding(id);
}

Result<void> suspend_all_bindings(const CommandContext& context) {
    // Has its counterpart in resume_all_bindings; nothing here resumes the shortcuts by itself.
    context.get<Shortcuts>().suspend_all_shortcuts();
    return {};
}

Result<void> resume_all_bindings(const CommandContext& context) {
    context.get<Shortcuts>().resume_all_shortcuts();
    return {};
}

Result<ImplementationChangeResult> change_keyboard_implementation_setting(const CommandContext& context,
                                                                          const std::string& implementation) {
    return context.get<Shortcuts>().change_keyboard_implementation(implementation);
}

std::string get_keyboard_implementation(const CommandContext& context) {
    // Reads the stored setting, not the Shortcuts service, and gives its name as a string the
    // caller owns.
    return std::string(name_of(context.settings().get_settings().keyboard_implementation));
}

Result<void> initialize_shortcuts(const CommandContext& context) {
    context.get<Shortcuts>().initialize_shortcuts();
    return {};
}

// The binding id is left unnamed because the capture does not depend on it.
Result<void> start_quen_keys_recording(const CommandContext& context, const std::string&) {
    return context.get<Shortcuts>().start_quen_keys_recording();
}

Result<void> stop_quen_keys_recording(const CommandContext& context) {
    return context.get<Shortcuts>().stop_quen_keys_recording();
}

}  // namespace quenlix

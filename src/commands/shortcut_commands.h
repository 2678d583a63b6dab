/*
 * Declares the commands for changing, suspending and recording shortcuts and for choosing the
 * keyboard implementation.
 */
#pragma once

#include <string>

#include "commands/command_context.h"
#include "shortcut/answers.h"

namespace quenlix {

Result<BindingResponse> change_binding(const CommandContext& context, const std::string& id,
                                       const std::string& binding);
Result<BindingResponse> reset_binding(const CommandContext& context, const std::string& id);
// Stays in force until the caller asks for resume_all_bindings.
Result<void> suspend_all_bindings(const CommandContext& context);
Result<void> resume_all_bindings(const CommandContext& context);

// Takes the implementation's name as text, the form in which get_keyboard_implementation gives it.
Result<ImplementationChangeResult> change_keyboard_implementation_setting(const CommandContext& context,
                                                                          const std::string& implementation);
std::string get_keyboard_implementation(const CommandContext& context);
Result<void> initialize_shortcuts(const CommandContext& context);

/// The page keeps track of which binding it is recording; the capture is the same for all.
Result<void> start_quen_keys_recording(const CommandContext& context, const std::string& binding_id);
// Takes no binding id, since there is one capture for all bindings.
Result<void> stop_quen_keys_recording(const CommandContext& context);

}  // namespace quenlix

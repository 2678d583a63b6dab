/*
 * Declares the handlers that configure the LLM rewrite. Each takes the command context first and
 * answers with a Result, so a failure comes back as a value.
 */
#pragma once

#include <string>
#include <vector>

#include "commands/command_context.h"

// The commands of the LLM rewrite: its providers and its prompts.

namespace quenlix {

Result<void> change_post_process_enabled_setting(const CommandContext& context, bool enabled);

// The provider is named by its id here and in the three declarations below, so the caller can
// address one that is not the selected provider.
Result<void> change_post_process_base_url_setting(const CommandContext& context, const std::string& provider_id,
                                                  const std::string& base_url);
Result<void> change_post_process_api_key_setting(const CommandContext& context, const std::string& provider_id,
                                                 const std::string& api_key);
Result<void> change_post_process_model_setting(const CommandContext& context, const std::string& provider_id,
                                               const std::string& model);
Result<void> set_post_process_provider(const CommandContext& context, const std::string& provider_id);
// Asks for one provider's models and gives them as plain strings, the same type the model setting
// takes.
Result<std::vector<std::string>> fetch_post_process_models(const CommandContext& context,
                                                           const std::string& provider_id);

// Takes no id, unlike the other prompt commands; the new prompt comes back whole.
Result<LLMPrompt> add_post_process_prompt(const CommandContext& context, const std::string& name,
                                          const std::string& prompt);
// Name and text are both passed, so a caller that changes one has to send the other along.
Result<void> update_post_process_prompt(const CommandContext& context, const std::string& id, const std::string& name,
                                        const std::string& prompt);
Result<void> delete_post_process_prompt(const CommandContext& context, const std::string& id);
Result<void> set_post_process_selected_prompt(const CommandContext& context, const std::string& id);

}  // namespace quenlix

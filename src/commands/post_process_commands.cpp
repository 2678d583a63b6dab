/*
 * Changes the settings for post-processing: its switch, the providers with their keys and models,
 * and the prompts. Most commands do their checks and their change inside one settings().update()
 * callback, so both see the same record, and a failed check returns before the change is made.
 * Turning the feature on or off also brings its shortcut into line, and fetching the model list
 * goes to the PostProcessor.
 */
#include "commands/post_process_commands.h"

#include "base/thread_pool.h"
#include "post_process/post_processor.h"
#include "settings/providers.h"
#include "shortcut/shortcuts.h"

namespace quenlix {
namespace {

// The pointer leads into the given settings record, so use it inside the update callback that
// supplied the record and do not keep it.
Result<PostProcessProvider*> require_provider(AppSettings& settings, const std::string& provider_id) {
    if (PostProcessProvider* provider = settings.find_provider(provider_id)) return provider;
    return fail("Provider '{}' not found", provider_id);
}

/// Stores what `change` does to the record, provided that it has the provider.
Result<void> change_provider(const CommandContext& context, const std::string& provider_id,
                             const std::function<void(AppSettings&)>& change) {
    return context.settings().update([&](AppSettings& settings) -> Result<void> {
        // The pointer is not needed here; the lookup just stops an unknown id before the change
        // can add a key, a model or a selection for it.
        RETURN_IF_ERROR(require_provider(settings, provider_id));
        change(settings);
        return {};
    });
}

auto prompt_not_found(const std::string& id) {
    return fail("Prompt with id '{}' not found", id);
}

// Starts at the current time in milliseconds and counts up until an id is free. At 1000 with
// prompt_1000 already taken, the next try is prompt_1001. Two prompts added within one millisecond
// therefore still get different ids, and the loop ends because the list is finite.
std::string unused_prompt_id(const AppSettings& settings, const Clock& clock) {
    for (std::int64_t number = clock.unix_milliseconds();; ++number) {
        std::string id = fmt::format("prompt_{}", number);
        if (settings.find_prompt(id) == nullptr) return id;
    }
}

}  // namespace

Result<void> change_post_process_enabled_setting(const CommandContext& context, bool enabled) {
    context.settings().set(&AppSettings::post_process_enabled, enabled);
    // Must follow the set() above: it is not told the new value, so the setting has to be in place
    // by then.
    context.get<Shortcuts>().sync_post_process_shortcut();
    return {};
}

Result<void> change_post_process_base_url_setting(const CommandContext& context, const std::string& provider_id,
                                                  const std::string& base_url) {
    return context.settings().update([&](AppSettings& settings) -> Result<void> {
        ASSIGN_OR_RETURN(PostProcessProvider * provider, require_provider(settings, provider_id));
        // Only the custom provider may have its address changed. The lookup comes first, so an
        // unknown id is reported as not found and a known one is refused by its label.
        if (provider_id != kCustomProviderId) {
            return fail("Provider '{}' does not allow editing the base URL", provider->label);
        }
        provider->base_url = base_url;
        return {};
    });
}

Result<void> change_post_process_api_key_setting(const CommandContext& context, const std::string& provider_id,
                                                 const std::string& api_key) {
    // The index operator adds an entry for a provider that has none yet and overwrites an existing
    // one.
    return change_provider(context, provider_id,
                           [&](AppSettings& settings) { settings.post_process_api_keys[provider_id] = api_key; });
}

Result<void> change_post_process_model_setting(const CommandContext& context, const std::string& provider_id,
                                               const std::string& model) {
    return change_provider(context, provider_id,
                           [&](AppSettings& settings) { settings.post_process_models[provider_id] = model; });
}

Result<void> set_post_process_provider(const CommandContext& context, const std::string& provider_id) {
    return change_provider(context, provider_id,
                           [&](AppSettings& settings) { settings.post_process_provider_id = provider_id; });
}

Result<std::vector<std::string>> fetch_post_process_models(const CommandContext& context,
                                                           const std::string& provider_id) {
    // The stop token lets a stop request to the pool reach a fetch that is still running.
    return context.get<PostProcessor>().fetch_post_process_models(provider_id, context.get<ThreadPool>().stop_token());
}

Result<LLMPrompt> add_post_process_prompt(const CommandContext& context, const std::string& name,
                                          const std::string& prompt) {
    return context.settings().update([&](AppSettings& settings) -> Result<LLMPrompt> {
        const LLMPrompt added{unused_prompt_id(settings, system_clock()), name, prompt};
        settings.post_process_prompts.push_back(added);
        // Returns the whole prompt, as the page has no other way here to learn the id that was
        // just made.
        return added;
    });
}

Result<void> update_post_process_prompt(const CommandContext& context, const std::string& id, const std::string& name,
                                        const std::string& prompt) {
    return context.settings().update([&](AppSettings& settings) -> Result<void> {
        LLMPrompt* stored = settings.find_prompt(id);
        // An unknown id is an error and does not create a prompt. For a known one the name and the
        // text are both replaced, so the caller must send both even if one is unchanged.
        if (stored == nullptr) return prompt_not_found(id);
        *stored = {id, name, prompt};
        return {};
    });
}

Result<void> delete_post_process_prompt(const CommandContext& context, const std::string& id) {
    return context.settings().update([&](AppSettings& settings) -> Result<void> {
        auto& prompts = settings.post_process_prompts;
        // Keeps at least one prompt in the list. This test comes before the search, so with a
        // single prompt left an unknown id gets this message too.
        if (prompts.size() < 2) return fail("Cannot delete the last prompt");
        // The erase returns how many prompts it removed, and zero means that the id was unknown.
        if (std::erase_if(prompts, [&](const LLMPrompt& prompt) { return prompt.id == id; }) == 0) {
            return prompt_not_found(id);
        }
        auto& selected = settings.post_process_selected_prompt_id;
        // Keeps the selection from naming a deleted prompt by moving it to the first one left.
        // With prompts A and B and A selected, deleting A selects B, while deleting B leaves A
        // selected. An empty selection equals no id and stays empty.
        if (selected == id) selected = prompts.empty() ? std::nullopt : std::optional(prompts.front().id);
        return {};
    });
}

Result<void> set_post_process_selected_prompt(const CommandContext& context, const std::string& id) {
    return context.settings().update([&](AppSettings& settings) -> Result<void> {
        // Refuses an id that is not in the list, so the stored selection names an existing prompt
        // at the time it is set.
        if (settings.find_prompt(id) == nullptr) return prompt_not_found(id);
        settings.post_process_selected_prompt_id = id;
        return {};
    });
}

}  // namespace quenlix

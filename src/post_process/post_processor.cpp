/*
 * Runs a transcript through the model and then through transliteration, and lists a provider's
 * models for the settings. A failed rewrite falls back to the transcript, which is transliterated
 * just the same, while problems with the model list are returned as errors.
 */
#include "post_process/post_processor.h"

#include "base/text.h"
#include "post_process/hinglish.h"
#include "post_process/llm_rewrite.h"
#include "settings/providers.h"
#include "settings/settings_store.h"

namespace quenlix {

PostProcessor::PostProcessor(SettingsStore& settings, const Distribution& distribution, const Clock& clock)
    : settings_(settings), client_(distribution, clock) {}

std::optional<PostProcessOutcome> PostProcessor::post_process_with_llm(
    const std::string& transcript, const std::optional<std::string>& prompt_override, bool post_process,
    std::stop_token stop) {
    if (!post_process) return PostProcessOutcome{transcript};

    const auto rewrite = llm_rewrite(client_, settings_.get_settings(), transcript, prompt_override, stop);
    // Has to precede the check below: llm_rewrite returns nothing for a stop as well as for a
    // failure, and a stopped call must not deliver the transcript.
    if (stop.stop_requested()) return std::nullopt;
    if (!rewrite) return PostProcessOutcome{apply_hinglish_transliteration(transcript)};
    return PostProcessOutcome{apply_hinglish_transliteration(rewrite->text), rewrite->text, rewrite->prompt};
}

Result<std::vector<std::string>> PostProcessor::fetch_post_process_models(const std::string& provider_id,
                                                                          std::stop_token stop) {
    // A local copy, so `provider` stays valid while the request blocks.
    const AppSettings settings = settings_.get_settings();
    const PostProcessProvider* provider = settings.find_provider(provider_id);
    if (provider == nullptr) return fail("Provider '{}' not found", provider_id);
    if (provider_id == kAppleProviderId) {
        return fail("Apple Intelligence is only available on Apple silicon Macs running macOS 15 or later.");
    }
    const std::string api_key = entry_for(settings.post_process_api_keys, *provider);
    // A custom server may need no key, so it is asked without one.
    if (is_blank(api_key) && provider_id != kCustomProviderId) {
        return fail("API key is required for {}. Please add an API key to list available models.", provider->label);
    }
    return client_.fetch_provider_models(*provider, api_key, std::move(stop));
}

}  // namespace quenlix

/*
 * Holds the built-in list of post-processing providers and merges it into a settings record.
 * ensure_post_process_defaults walks the list, appends each provider that the record lacks, lets
 * refresh update those it has, and then sees to a key entry and a model entry for each id. A
 * second run with the same distribution changes nothing, so the result tells restore_settings
 * whether the stored value was out of date.
 */
#include "settings/providers.h"

#include "settings/logging.h"

namespace quenlix {
namespace {

enum class Output { Plain, Structured };

PostProcessProvider built_in(const std::string& id, std::string label, std::string base_url, Output output) {
    return {
        .id = id,
        .label = std::move(label),
        .base_url = std::move(base_url),
        .allow_base_url_edit = id == kCustomProviderId,
        .models_endpoint = "/models",
        .supports_structured_output = output == Output::Structured,
    };
}

// Copies just two properties, so a stored label or models endpoint stays as it is. Whether the
// address may differ is read from the current entry, not from the stored one.
bool refresh(PostProcessProvider& stored, const PostProcessProvider& current) {
    bool changed = false;
    if (stored.supports_structured_output != current.supports_structured_output) {
        kSettingsLog.debug("Updating supports_structured_output for provider '{}' from {} to {}", stored.id,
                           stored.supports_structured_output, current.supports_structured_output);
        stored.supports_structured_output = current.supports_structured_output;
        changed = true;
    }
    if (!current.allow_base_url_edit && stored.base_url != current.base_url) {
        stored.base_url = current.base_url;
        changed = true;
    }
    return changed;
}

/// Empty for a provider that starts without a model.
std::string default_model_for_provider(std::string_view provider_id) {
    if (provider_id == "quenlix") return "quenlix";
    if (provider_id == kAppleProviderId) return "Apple Intelligence";
    return "";
}

}  // namespace

std::vector<PostProcessProvider> default_post_process_providers(const Distribution& distribution) {
    using enum Output;
    // The hosted address is joined as plain text, so hosted_provider has to come without a
    // trailing slash.
    return {
        built_in("quenlix", "Quenlix Cloud", distribution.hosted_provider + "/api/quenlix/v1", Plain),
        built_in("openai", "OpenAI", "https://api.openai.com/v1", Structured),
        built_in("zai", "Z.AI", "https://api.z.ai/api/paas/v4", Structured),
        built_in("openrouter", "OpenRouter", "https://openrouter.ai/api/v1", Structured),
        built_in("anthropic", "Anthropic", "https://api.anthropic.com/v1", Plain),
        built_in("groq", "Groq", "https://api.groq.com/openai/v1", Plain),
        built_in("cerebras", "Cerebras", "https://api.cerebras.ai/v1", Structured),
        built_in("bedrock_mantle", "AWS Bedrock (Mantle)", "https://bedrock-mantle.us-east-1.api.aws/v1", Structured),
        built_in(kCustomProviderId, "Custom", "http://localhost:11434/v1", Plain),
    };
}

std::string entry_for(const std::map<std::string, std::string>& by_provider_id, const PostProcessProvider& provider) {
    // A lookup with find adds no entry for an unknown provider, and the caller cannot tell a
    // missing entry from an empty one.
    const auto found = by_provider_id.find(provider.id);
    return found != by_provider_id.end() ? found->second : "";
}

bool ensure_post_process_defaults(AppSettings& settings, const Distribution& distribution) {
    bool changed = false;
    for (const PostProcessProvider& provider : default_post_process_providers(distribution)) {
        if (PostProcessProvider* stored = settings.find_provider(provider.id)) {
            changed |= refresh(*stored, provider);
        } else {
            settings.post_process_providers.push_back(provider);
            changed = true;
        }
        // The right side of |= runs even when changed is already true, so the entry is made in any
        // case. In a fresh record "quenlix" gets an empty model here, which the step below fills,
        // while the one for "openai" stays empty.
        changed |= settings.post_process_api_keys.try_emplace(provider.id).second;
        changed |= settings.post_process_models.try_emplace(provider.id).second;

        std::string& model = settings.post_process_models[provider.id];
        // Empty counts as not chosen: a model that the user cleared is filled in again if its
        // provider has a default.
        if (model.empty()) {
            model = default_model_for_provider(provider.id);
            changed |= !model.empty();
        }
    }
    return changed;
}

}  // namespace quenlix

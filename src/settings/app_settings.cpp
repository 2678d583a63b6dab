/*
 * Finds providers and prompts by id with one linear search, and encodes the API keys.
 */
#include "settings/app_settings.h"

#include <algorithm>

#include "base/json_encode.h"

namespace quenlix {
namespace {

// Takes const and mutable vectors alike, so it serves both overloads of each lookup. The result
// points into the vector.
auto* find_by_id(auto& items, std::string_view id) {
    const auto item = std::ranges::find(
        items, id, [](const auto& candidate) -> auto& { return candidate.id; });
    return item == items.end() ? nullptr : &*item;
}

}  // namespace

Json encode_custom(const SecretMap& secrets) {
    // Encoded as the base map, so the keys come out as they are, with nothing hidden.
    return encode_json<std::map<std::string, std::string>>(secrets);
}

const PostProcessProvider* AppSettings::find_provider(std::string_view id) const {
    return find_by_id(post_process_providers, id);
}

PostProcessProvider* AppSettings::find_provider(std::string_view id) {
    return find_by_id(post_process_providers, id);
}

const LLMPrompt* AppSettings::find_prompt(std::string_view id) const {
    return find_by_id(post_process_prompts, id);
}

LLMPrompt* AppSettings::find_prompt(std::string_view id) {
    return find_by_id(post_process_prompts, id);
}

}  // namespace quenlix

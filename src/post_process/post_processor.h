#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "post_process/llm_client.h"

namespace quenlix {

class SettingsStore;

struct PostProcessOutcome {
    /// What to deliver: the rewrite or else the transcript, with Devanagari in Roman letters.
    std::string final_text;
    /// The rewrite as the model wrote it, and the prompt that produced it; absent together.
    std::optional<std::string> post_processed_text;
    std::optional<std::string> post_process_prompt;

    bool operator==(const PostProcessOutcome&) const = default;
};

/// The step between transcription and delivery. Its calls block on the network and are safe on any thread.
class PostProcessor {
public:
    PostProcessor(SettingsStore& settings, const Distribution& distribution, const Clock& clock);

    /// Has the selected provider rewrite the transcript, with `prompt_override` or else the selected prompt. Whatever
    /// goes wrong is logged and the transcript goes on in its place. Without `post_process` it comes back untouched.
    /// A stop request drops the request within 25 ms, and only then is there no outcome. A provider that stays silent
    /// past the distribution's limits has failed like any other.
    std::optional<PostProcessOutcome> post_process_with_llm(const std::string& transcript,
                                                            const std::optional<std::string>& prompt_override,
                                                            bool post_process, std::stop_token stop);

    /// The models that a provider of the settings offers.
    Result<std::vector<std::string>> fetch_post_process_models(const std::string& provider_id, std::stop_token stop);

private:
    SettingsStore& settings_;
    LlmClient client_;
};

}  // namespace quenlix

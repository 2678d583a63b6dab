#pragma once

#include <optional>
#include <string>
#include <vector>

#include "post_process/llm_client.h"

// The JSON that OpenAI-compatible providers are sent and that they answer.

namespace quenlix {

/// The members of a request that switch reasoning off, in the dialect of this provider.
Json reasoning_disable_options(const PostProcessProvider& provider);

/// `reasoning_overrides` is an object whose members go last.
std::string chat_request_body(const ChatRequest& chat, const Json& reasoning_overrides);

struct ChatCompletionResponse {
    /// None for a value of another shape.
    static std::optional<ChatCompletionResponse> decode(const Json& answer);

    /// Of the first choice.
    std::optional<std::string> content;
};

/// In the provider's order; empty for a value of an unknown shape.
std::vector<std::string> model_names(const Json& answer);

}  // namespace quenlix

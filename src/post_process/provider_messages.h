#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "post_process/llm_client.h"

// The JSON that OpenAI-compatible providers are sent and that they answer.

namespace quenlix {

/// The members of a request that switch reasoning off, in the dialect of this provider.
Json reasoning_disable_options(const PostProcessProvider& provider);

/// `reasoning_overrides` is an object whose members go last.
std::string chat_request_body(const ChatRequest& chat, const Json& reasoning_overrides);

struct ChatCompletionResponse {
    /// None for a body that is no JSON, has another shape, or names a member that is read twice in one object.
    static std::optional<ChatCompletionResponse> decode(std::string_view body);

    /// Of the first choice.
    std::optional<std::string> content;
};

/// In the provider's order; empty for a value of an unknown shape.
std::vector<std::string> model_names(const Json& answer);

}  // namespace quenlix

#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "post_process/llm_client.h"

namespace quenlix {

struct Rewrite {
    std::string text;
    std::string prompt;
};

/// Asks the selected provider to rewrite the transcript: for a JSON answer where it offers that, otherwise or when
/// that fails for plain text. None when the request is skipped, fails or is stopped; the log says which.
std::optional<Rewrite> llm_rewrite(LlmClient& client, const AppSettings& settings, const std::string& transcript,
                                   const std::optional<std::string>& prompt_override, const std::stop_token& stop);

}  // namespace quenlix

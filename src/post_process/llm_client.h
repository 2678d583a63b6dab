#pragma once

#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/distribution.h"
#include "base/guarded.h"
#include "base/json_fwd.h"
#include "base/result.h"
#include "settings/app_settings.h"

namespace quenlix {

struct ChatRequest {
    std::string model;
    std::optional<std::string> system_prompt;
    std::string user_content;
    /// Within `user_content`. Hidden from the log wherever a refusal quotes it.
    std::string transcript;
    /// Asks for an answer of this shape, unless null.
    const Json* json_schema = nullptr;
    bool disable_reasoning = false;
};

/// Talks to OpenAI-compatible providers. Safe on any thread. A call blocks until the provider answers, the connection
/// fails, one of the distribution's limits passes or a stop is requested. An empty API key sends no credentials.
class LlmClient {
public:
    /// `clock` times the silence of a provider.
    LlmClient(const Distribution& distribution, const Clock& clock);

    /// The content of the answer's first choice, if it has any.
    Result<std::optional<std::string>> send_chat_completion(const PostProcessProvider& provider,
                                                            const std::string& api_key, const ChatRequest& chat,
                                                            std::stop_token stop);

    Result<std::vector<std::string>> fetch_provider_models(const PostProcessProvider& provider,
                                                           const std::string& api_key, std::stop_token stop) const;

private:
    std::string website_;
    RequestLimits limits_;
    const Clock& clock_;
    /// "<base URL>|<model>" of each endpoint that took a request only without the members that switch reasoning off.
    Guarded<std::set<std::string>> reasoning_rejected_endpoints_;
};

}  // namespace quenlix

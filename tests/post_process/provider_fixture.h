#pragma once

#include <gmock/gmock.h>

#include "base/json.h"
#include "post_process/llm_client.h"
#include "support/captured_log.h"
#include "support/fake_clock.h"
#include "support/loopback_server.h"
#include "support/results.h"

namespace quenlix::testing {

inline std::string completion(const std::string& content) {
    return R"({"id": 1, "choices": [{"message": {"content": )" + to_json_text(content) + R"(}}, {"message": {}}]})";
}

/// A client, and a provider that is a server on loopback.
class ProviderTest : public ::testing::Test {
protected:
    void serve(LoopbackServer::Handler handler) { *handler_.lock() = std::move(handler); }

    void serve(int status, const std::string& body) {
        serve([=](const ServedRequest&, Reply& reply) { reply.send(status, body); });
    }

private:
    Guarded<LoopbackServer::Handler> handler_;

protected:
    CapturedLog log;
    /// Stands still, so that a provider is silent for as long as a test says.
    FakeClock clock;
    LoopbackServer server{[this](const ServedRequest& request, Reply& reply) { handler_.copy()(request, reply); }};
    PostProcessProvider provider{.id = "custom", .base_url = server.url("/v1//")};
    LlmClient client{Distribution{.links = {{"website", "https://site.invalid"}}}, clock};
};

}  // namespace quenlix::testing

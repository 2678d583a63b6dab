#include <future>

#include "base/scope_exit.h"
#include "post_process/provider_fixture.h"
#include "support/eventually.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class ModelList : public ProviderTest {
protected:
    auto fetch(const std::string& api_key = "") { return client.fetch_provider_models(provider, api_key, {}); }
};

TEST_F(ModelList, ReadsEveryShapeOfAnswer) {
    serve(200, R"({"data": [{"id": "a"}, {"name": "b"}, {"id": 7, "name": "c"}, {}, "d", {"id": "a"}]})");
    EXPECT_THAT(must(fetch()), ElementsAre("a", "b", "c", "a"));
    serve(200, R"(["a", 1])");
    EXPECT_THAT(must(fetch()), ElementsAre("a"));
    serve(200, R"({"data": "a"})");
    EXPECT_THAT(must(fetch()), IsEmpty());
}

TEST_F(ModelList, IdentifiesTheProductAndCarriesTheKey) {
    serve(200, "[]");
    must(fetch());
    for (const char* id : {"openai", "anthropic"}) {
        provider.id = id;
        must(fetch("top secret"));
    }
    const auto requests = server.requests();
    EXPECT_EQ(requests.at(0).method + " " + requests[0].target, "GET /v1/models");
    EXPECT_EQ(requests[0].header("User-Agent"), "Quenlix/1.0 (+https://site.invalid)");
    EXPECT_EQ(requests[0].header("Referer"), "https://site.invalid");
    EXPECT_EQ(requests[0].header("Authorization"), std::nullopt);
    EXPECT_EQ(requests.at(1).header("Authorization"), "Bearer top secret");
    EXPECT_EQ(requests.at(2).header("Authorization"), std::nullopt);
    EXPECT_EQ(requests[2].header("x-api-key"), "top secret");
    EXPECT_EQ(requests[2].header("anthropic-version"), "2023-06-01");
    EXPECT_FALSE(log.contains("secret"));
}

TEST_F(ModelList, TheKeyDoesNotFollowARedirectElsewhere) {
    const LoopbackServer elsewhere([](const auto&, Reply& reply) { reply.send(200, "[]"); });
    serve([&](const auto&, Reply& reply) { reply.send(307, "", {{"Location", elsewhere.url()}}); });
    for (const char* id : {"openai", "anthropic"}) {
        provider.id = id;
        must(fetch("secret"));
        const ServedRequest request = elsewhere.requests().back();
        EXPECT_FALSE(request.header("Authorization") || request.header("x-api-key")) << id;
    }
}

TEST_F(ModelList, SaysWhatWentWrong) {
    EXPECT_EQ(error_of(fetch("two\nlines")), "Invalid authorization header value: failed to parse header value");
    serve(401, "who?");
    EXPECT_EQ(error_of(fetch()), "Model list request failed (401 Unauthorized): who?");
    serve(200, "<html>");
    EXPECT_EQ(error_of(fetch()), "Failed to parse model list response (kind: decode): error decoding response body");
    serve([](const auto&, Reply& reply) { reply.send_head(599, {{"Content-Length", "9"}}); });
    EXPECT_THAT(error_of(fetch()), StartsWith("Failed to read model list error (kind: body, url: "));

    provider.base_url = "http://me:secret@127.0.0.1:1";
    EXPECT_THAT(
        error_of(fetch()),
        StartsWith("Failed to fetch models (kind: connect, request, url: http://127.0.0.1:1/models): caused by: "));
    provider.base_url = "nowhere";
    EXPECT_THAT(error_of(fetch()), StartsWith("Failed to fetch models (kind: builder)"));
    EXPECT_TRUE(log.contains("Fetching models from: <invalid URL>"));
    EXPECT_FALSE(log.contains("secret"));
}

TEST_F(ModelList, GivesUpOnAListThatFallsSilentHalfway) {
    serve([](const auto&, Reply& reply) {
        reply.send_head(200, {{"Content-Length", "20"}});
        reply.write(R"(["a", )");
        reply.stall();
    });
    std::stop_source stop;
    auto models = std::async([&] { return client.fetch_provider_models(provider, "", stop.get_token()); });
    const ScopeExit give_up([&] { stop.request_stop(); });
    ASSERT_TRUE(eventually([&] { return log.contains("Model list response received"); }));
    // Each piece is awaited anew, so the minute has to pass again for the one that never comes.
    for (int minutes = 0; minutes < 3 && models.wait_for(100ms) == std::future_status::timeout; ++minutes) {
        clock.advance(60s);
    }
    ASSERT_EQ(models.wait_for(1s), std::future_status::ready);
    EXPECT_EQ(error_of(models.get()),
              "Failed to parse model list response (kind: timeout, url: " + server.url("/v1/models") + ")");
}

}  // namespace
}  // namespace quenlix::testing

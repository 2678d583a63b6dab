#include <future>

#include "base/scope_exit.h"
#include "base/text.h"
#include "post_process/provider_fixture.h"
#include "support/eventually.h"

namespace quenlix::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class ChatCompletion : public ProviderTest {
protected:
    auto send(bool disable_reasoning = false, const std::string& model = "model") {
        const ChatRequest chat{.model = model, .user_content = "hi", .disable_reasoning = disable_reasoning};
        return client.send_chat_completion(provider, "", chat, {});
    }

    std::size_t sent() const { return server.requests().size(); }
};

TEST_F(ChatCompletion, TakesTheFirstChoiceOfAnyAnswerThatDecodes) {
    const std::pair<const char*, std::optional<std::string>> answers[] = {
        {R"({"choices": [{"message": {"content": "one", "role": "assistant"}}, {"message": {"role": "x"}}]})", "one"},
        {R"({"id": {"deep": [1]}, "choices": [{"index": 0, "message": {"content": "one"}}]})", "one"},
        {R"({"choices": []})", std::nullopt},
        {R"({"choices": [{"message": {"content": null}}]})", std::nullopt},
        {R"({"choices": [{"message": {}}]})", std::nullopt},
        {R"({"usage": {"n": 1, "n": 2}, "choices": [{"message": {"content": "one", "extra": [{"content": 1}]}}]})",
         "one"},
        {R"({"choices": [{"message": {"content": "one", "logprobs": {"content": 1, "content": 2}}}]})", "one"},
    };
    for (const auto& [answer, content] : answers) {
        serve(200, answer);
        EXPECT_EQ(must(send()), content) << answer;
    }
    EXPECT_EQ(server.requests().at(0).target, "/v1/chat/completions");
}

TEST_F(ChatCompletion, AnAnswerOfTheWrongShapeIsADecodingFailure) {
    for (const char* answer :
         {"{}", "[]", "not json", R"({"choices": {}})", R"({"choices": [{}]})", R"({"choices": [{"message": "hi"}]})",
          R"({"choices": [{"message": {"content": 1}}]})", R"({"choices": [{"message": {"content": "one"}}, {}]})",
          R"({"choices": [], "choices": []})", R"({"choices": [{"message": {"content": "one"}, "message": {}}]})",
          R"({"choices": [{"message": {"content": "one", "content": "two"}}]})"}) {
        serve(200, answer);
        EXPECT_EQ(error_of(send()), "Failed to parse API response (kind: decode): error decoding response body")
            << answer;
    }
    EXPECT_TRUE(log.contains("Failed to parse API response (kind: decode)"));
}

TEST_F(ChatCompletion, OnlyARequestWithReasoningMembersIsRetriedWithoutThem) {
    serve(400, "bad");
    EXPECT_EQ(error_of(send()), "API request failed with status 400 Bad Request: bad");
    EXPECT_EQ(sent(), 1);

    // A retry that fails too reports its own answer, and teaches nothing.
    serve([](const ServedRequest& request, Reply& reply) {
        reply.send(400, contains(request.body, "reasoning_effort") ? "first" : "second");
    });
    EXPECT_EQ(error_of(send(true)), "API request failed with status 400 Bad Request: second");
    EXPECT_EQ(sent(), 1 + 2);
    EXPECT_TRUE(
        log.contains("Endpoint rejected request with reasoning disabled (status 400 Bad Request): first. "
                     "Retrying without reasoning fields"));
    EXPECT_EQ(error_of(send(true)), "API request failed with status 400 Bad Request: second");
    EXPECT_EQ(sent(), 1 + 2 + 2);
    EXPECT_FALSE(log.contains("will skip them from now on"));

    serve(503, "busy");
    EXPECT_EQ(error_of(send(true)), "API request failed with status 503 Service Unavailable: busy");
    EXPECT_EQ(sent(), 1 + 2 + 2 + 1);
}

TEST_F(ChatCompletion, ARetryThatGetsNoAnswerSaysSo) {
    serve([](const ServedRequest& request, Reply& reply) {
        if (contains(request.body, "reasoning_effort")) reply.send(422, "no");
    });
    EXPECT_THAT(error_of(send(true)), StartsWith("HTTP retry failed (kind: "));
    EXPECT_EQ(sent(), 2);
}

TEST_F(ChatCompletion, FailsBeforeSendingWhatCannotBeSent) {
    provider.base_url = "nowhere///";
    EXPECT_THAT(error_of(send()), StartsWith("HTTP request failed (kind: builder)"));
    EXPECT_TRUE(log.contains("Sending chat completion request to: <invalid URL>"));

    provider.base_url = server.url("/v1");
    const ChatRequest chat{.model = "model", .user_content = "hi"};
    EXPECT_EQ(error_of(client.send_chat_completion(provider, "a\x7F", chat, {})),
              "Invalid authorization header value: failed to parse header value");
    provider.id = "anthropic";
    EXPECT_EQ(error_of(client.send_chat_completion(provider, "a\nb", chat, {})),
              "Invalid API key header value: failed to parse header value");
    EXPECT_EQ(sent(), 0);

    provider.base_url = "http://127.0.0.1:1/v1";
    EXPECT_THAT(error_of(send()), HasSubstr("HTTP request failed (kind: connect, request, url: "
                                            "http://127.0.0.1:1/v1/chat/completions): caused by: "));
}

TEST_F(ChatCompletion, AProviderThatKeepsSilentFailsAsAnUnansweredRequestDoes) {
    serve([](const ServedRequest&, Reply& reply) { reply.stall(); });
    const ChatRequest chat{.model = "model", .user_content = "hi"};
    std::stop_source stop;
    auto answer = std::async([&] { return client.send_chat_completion(provider, "", chat, stop.get_token()); });
    const ScopeExit give_up([&] { stop.request_stop(); });
    ASSERT_TRUE(eventually([&] { return sent() == 1; }));
    clock.advance(59s);
    EXPECT_EQ(answer.wait_for(100ms), std::future_status::timeout);
    clock.advance(1s);
    ASSERT_EQ(answer.wait_for(30s), std::future_status::ready);
    const std::string failure = "HTTP request failed (kind: timeout, url: " + server.url("/v1/chat/completions") + ")";
    EXPECT_EQ(error_of(answer.get()), failure);
    EXPECT_TRUE(log.contains(failure));

    // A server that never finishes the handshake is given up on as soon as the distribution says.
    LlmClient impatient{Distribution{.provider_limits = {.connect = 50ms}}, clock};
    provider.base_url = replace_all(server.url("/v1"), "http:", "https:");
    EXPECT_THAT(error_of(impatient.send_chat_completion(provider, "", chat, {})),
                StartsWith("HTTP request failed (kind: connect, request, timeout, url: "));
}

}  // namespace
}  // namespace quenlix::testing

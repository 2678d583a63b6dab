#include <functional>
#include <future>

#include "base/text.h"
#include "post_process/llm_rewrite.h"
#include "post_process/provider_fixture.h"
#include "support/eventually.h"

namespace quenlix::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

constexpr char kPrompt[] = " Fix ${output}, ${output} ";
constexpr char kNoRewrite[] = "(no rewrite)";

class Rewriting : public ProviderTest {
protected:
    std::string run(const std::optional<std::string>& prompt = kPrompt, const std::stop_token& stop = {}) {
        settings.post_process_providers = {provider};
        settings.post_process_provider_id = provider.id;
        settings.post_process_models[provider.id] = model;
        const auto rewrite = llm_rewrite(client, settings, transcript, prompt, stop);
        return rewrite ? rewrite->text : kNoRewrite;
    }

    std::string last_body() const { return server.requests().back().body; }

    AppSettings settings;
    std::string model = "model";
    std::string transcript = "मैं ठीक हूँ";
};

TEST_F(Rewriting, FillsThePromptAndCleansTheAnswer) {
    provider.id = "quenlix";
    serve(200, completion("  <think>hm</think>\n\nठी\u200Bक "));
    EXPECT_EQ(run(), "ठीक ");
    EXPECT_EQ(server.requests().at(0).target, "/v1/chat/completions");
    EXPECT_EQ(last_body(),
              R"({"model":"model","messages":[{"role":"user","content":" Fix मैं ठीक हूँ, मैं ठीक हूँ "}],"stream":false})");
    EXPECT_FALSE(log.contains("ठीक"));

    for (const char* kept_whole : {"", " <think>open", "a <think>b</think> c"}) {
        serve(200, completion(kept_whole));
        EXPECT_EQ(run(), kept_whole);
    }
}

TEST_F(Rewriting, AsksForStructuredOutputAndTakesOtherAnswersWhole) {
    provider.id = "openrouter";
    provider.supports_structured_output = true;
    serve(200, completion(R"(<think></think>{"transcription": "d\u200Done"})"));
    EXPECT_EQ(run(), "done");
    EXPECT_EQ(last_body(),
              R"({"model":"model","messages":[{"role":"system","content":"Fix ,"},)"
              R"({"role":"user","content":"मैं ठीक हूँ"}],"stream":false,)"
              R"("response_format":{"type":"json_schema","json_schema":{"name":"transcription_output","strict":true,)"
              R"("schema":{"type":"object","properties":{"transcription":{"type":"string",)"
              R"("description":"The cleaned and processed transcription text"}},"required":["transcription"],)"
              R"("additionalProperties":false}}},"reasoning":{"effort":"none","exclude":true}})");

    for (const char* answer : {"prose", R"({"transcription": 1})", "[]"}) {
        serve(200, completion(answer));
        EXPECT_EQ(run(), answer);
    }
    serve(200, R"({"choices": [{"message": {"content": null}}]})");
    EXPECT_EQ(run(), kNoRewrite);
    EXPECT_EQ(server.requests().size(), 5);
}

TEST_F(Rewriting, FallsBackStepByStepAndRemembersWhoRejectsReasoningMembers) {
    provider.supports_structured_output = true;
    serve(422, "no");
    EXPECT_EQ(run(), kNoRewrite);
    EXPECT_EQ(server.requests().size(), 4);

    serve([](const ServedRequest& request, Reply& reply) {
        if (contains(request.body, "response_format")) return reply.send(400);
        if (contains(request.body, R"("reasoning_effort":"none")")) return reply.send(422);
        reply.send(200, completion("done"));
    });
    EXPECT_EQ(run(), "done");
    EXPECT_EQ(server.requests().size(), 4 + 4);
    EXPECT_EQ(run(), "done");
    EXPECT_EQ(server.requests().size(), 4 + 4 + 2);

    model = "another";
    EXPECT_EQ(run(), "done");
    EXPECT_EQ(server.requests().size(), 4 + 4 + 2 + 4);
}

TEST_F(Rewriting, ARefusalThatQuotesTheRequestIsLoggedWithoutKeyAndTranscript) {
    provider.supports_structured_output = true;
    settings.post_process_api_keys[provider.id] = "sk-very-secret";
    transcript = "my \"private\" café/ß";
    const auto echo = [](bool ascii_only) {
        return [=](const ServedRequest& request) {
            const Json refusal = {{"bad key", *request.header("Authorization")}, {"input", Json::parse(request.body)}};
            return refusal.dump(-1, ' ', ascii_only);
        };
    };
    const std::function<std::string(const ServedRequest&)> refusals[] = {
        echo(false),
        echo(true),
        [&](const auto&) { return "Content rejected: " + transcript; },
        [&](const auto&) {
            return Json{{"error", "Content rejected: " + transcript}}.dump(-1, ' ', true);
        },
        [](const auto&) { return R"({"error": "Content rejected: my \"private\" caf\u00E9\/\u00df"})"; },
        [](const ServedRequest& request) {
            return Json{{"detail", "Refused " + request.body}}.dump();
        },
    };
    for (const auto& refusal : refusals) {
        serve([&](const ServedRequest& request, Reply& reply) { reply.send(422, refusal(request)); });
        EXPECT_EQ(run(), kNoRewrite);
        EXPECT_FALSE(log.contains("very-secret") || log.contains("private")) << log.text();
    }
    EXPECT_THAT(log.text(), HasSubstr(R"({"bad key":"Bearer [REDACTED]","input":{"model":"model")"));
    EXPECT_THAT(log.text(), HasSubstr("status 422 Unprocessable Entity): Content rejected: [REDACTED]. Retrying"));
    EXPECT_THAT(log.text(), HasSubstr(R"({"error":"Content rejected: [REDACTED]"})"));
}

TEST_F(Rewriting, SwitchesReasoningOffInTheDialectOfTheHost) {
    provider.base_url = server.url("/API.DeepSeek.com");
    serve(200, completion("done"));
    run();
    EXPECT_THAT(last_body(), EndsWith(R"("stream":false,"thinking":{"type":"disabled"}})"));
}

TEST_F(Rewriting, AStopAbandonsAStalledRequestQuietly) {
    provider.supports_structured_output = true;
    serve([](const auto&, Reply& reply) { reply.stall(); });
    std::stop_source stop;
    auto outcome = std::async([&] { return run(kPrompt, stop.get_token()); });
    EXPECT_TRUE(eventually([&] { return !server.requests().empty(); }));
    stop.request_stop();
    EXPECT_EQ(outcome.get(), kNoRewrite);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(log.contains("failed")) << log.text();
}

TEST_F(Rewriting, SkipsTheRequestWhenSomethingIsMissing) {
    const auto expect_skip = [&](const char* reason, const std::optional<std::string>& prompt = std::nullopt) {
        EXPECT_EQ(run(prompt), kNoRewrite);
        EXPECT_THAT(log.text(), HasSubstr(reason));
    };
    EXPECT_FALSE(llm_rewrite(client, settings, transcript, kPrompt, {}));
    EXPECT_THAT(log.text(), HasSubstr("no provider is selected"));
    provider.id = "apple_intelligence";
    provider.supports_structured_output = true;
    expect_skip("selected on unsupported platform", kPrompt);
    expect_skip("the selected prompt is empty", " ");
    expect_skip("no prompt is selected");
    settings.post_process_selected_prompt_id = "gone";
    expect_skip("prompt 'gone' was not found");
    model = " ";
    expect_skip("has no model configured");
    transcript = " ";
    expect_skip("the transcription is empty");
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace quenlix::testing

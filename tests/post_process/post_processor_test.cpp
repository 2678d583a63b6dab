#include "post_process/post_processor.h"

#include "post_process/provider_fixture.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

constexpr char kTranscript[] = "मैं ठीक हूँ";

/// Only the custom provider: the store puts the addresses of the others back to the real ones.
class PostProcessing : public ProviderTest {
protected:
    PostProcessing() {
        settings.update([&](AppSettings& record) {
            record.find_provider("custom")->base_url = server.url();
            record.post_process_provider_id = "custom";
            record.post_process_models["custom"] = "model";
            record.post_process_prompts = {{"mine", "Mine", "Polish"}};
            record.post_process_selected_prompt_id = "mine";
        });
    }

    auto run(const std::optional<std::string>& prompt = std::nullopt, std::stop_token stop = {}) {
        return processor.post_process_with_llm(kTranscript, prompt, true, std::move(stop));
    }

    TestSettings settings;
    PostProcessor processor{settings, test_distribution(), clock};
};

TEST_F(PostProcessing, DeliversTheAnswerInRomanLettersAndKeepsItsOriginal) {
    serve(200, completion("यह ठीक है।"));
    EXPECT_EQ(run(), (PostProcessOutcome{"Ye theek hai.", "यह ठीक है।", "Polish"}));
    EXPECT_EQ(run("Other"), (PostProcessOutcome{"Ye theek hai.", "यह ठीक है।", "Other"}));
    EXPECT_EQ(processor.post_process_with_llm(kTranscript, "Other", false, {}), PostProcessOutcome{kTranscript});
    EXPECT_EQ(server.requests().size(), 2);

    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(run("Other", stop.get_token()), std::nullopt);
}

TEST_F(PostProcessing, NoFailureLosesTheTranscript) {
    const PostProcessOutcome not_rewritten{"Main theek hoon"};
    for (const char* garbage : {"", "\xFF\xFE", "{}", R"({"choices": []})", R"({"choices": [{}]})",
                                R"({"choices": [{"message": {"content": 1}}]})"}) {
        serve(200, garbage);
        EXPECT_EQ(run(), not_rewritten) << garbage;
    }
    serve([](const auto&, Reply& reply) { reply.write("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n{"); });
    EXPECT_EQ(run(), not_rewritten);
    serve([](const auto&, Reply&) {});
    EXPECT_EQ(run(), not_rewritten);
    serve(422, "no");
    EXPECT_EQ(run(), not_rewritten);
    EXPECT_TRUE(log.contains("'custom': API request failed with status 422 Unprocessable Entity: no. Falling back"));
}

TEST_F(PostProcessing, ListsModelsOnlyOfAUsableProvider) {
    settings.update([&](AppSettings& record) {
        for (const char* id : {"keyed", "apple_intelligence"}) {
            record.post_process_providers.push_back({.id = id, .label = "Keyed", .base_url = server.url()});
            record.post_process_api_keys[id] = "   ";
        }
    });
    const auto error_for = [&](const char* id) { return error_of(processor.fetch_post_process_models(id, {})); };
    EXPECT_EQ(error_for("nobody"), "Provider 'nobody' not found");
    EXPECT_THAT(error_for("apple_intelligence"), ::testing::StartsWith("Apple Intelligence is only available"));
    EXPECT_EQ(error_for("keyed"), "API key is required for Keyed. Please add an API key to list available models.");
    EXPECT_TRUE(server.requests().empty());

    serve(200, R"(["a"])");
    EXPECT_THAT(must(processor.fetch_post_process_models("custom", {})), ::testing::ElementsAre("a"));
}

}  // namespace
}  // namespace quenlix::testing

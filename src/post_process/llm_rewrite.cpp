/*
 * Turns a transcript into a rewritten text by asking the selected provider. The settings are first
 * checked and condensed into a plan, and whatever is lacking ends the work before a request is
 * made. A provider with structured output is asked for JSON with the prompt as system message; if
 * that request fails, or the provider has no such output, the transcript is placed into the prompt
 * and sent as one user message. Answers are cleaned of reasoning blocks and zero-width characters
 * before they are returned.
 */
#include "post_process/llm_rewrite.h"

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "settings/providers.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::actions"};
constexpr std::string_view kPlaceholder = "${output}";
constexpr char kAnswerMember[] = "transcription";

/// What the settings say about one rewrite.
struct Plan {
    // Refers to the provider found through the settings, so a plan must not be used after they are
    // gone.
    const PostProcessProvider& provider;
    std::string model;
    std::string prompt;
    std::string api_key;

    // Other providers are sent no reasoning members at all.
    bool disables_reasoning() const { return provider.id == "openrouter" || provider.id == kCustomProviderId; }
};

Result<std::string> selected_prompt(const AppSettings& settings) {
    const auto& id = settings.post_process_selected_prompt_id;
    if (!id) return fail("Post-processing skipped because no prompt is selected");
    const LLMPrompt* prompt = settings.find_prompt(*id);
    if (prompt == nullptr) return fail("Post-processing skipped because prompt '{}' was not found", *id);
    return prompt->prompt;
}

/// The error says why there is nothing to ask.
Result<Plan> make_plan(const AppSettings& settings, std::string_view transcript,
                       const std::optional<std::string>& prompt_override) {
    // The checks run from transcript to provider, model and prompt, and the first that fails
    // supplies the message for the log.
    if (is_blank(transcript)) return fail("Post-processing skipped because the transcription is empty");
    const PostProcessProvider* provider = settings.find_provider(settings.post_process_provider_id);
    if (provider == nullptr) return fail("Post-processing enabled but no provider is selected");
    const std::string model = entry_for(settings.post_process_models, *provider);
    if (is_blank(model)) {
        return fail("Post-processing skipped because provider '{}' has no model configured", provider->id);
    }
    // An override is used even when no prompt is selected. A blank override is refused below; it
    // does not fall back to the selected prompt.
    ASSIGN_OR_RETURN(std::string prompt, prompt_override ? *prompt_override : selected_prompt(settings));
    if (is_blank(prompt)) return fail("Post-processing skipped because the selected prompt is empty");
    // The key is not checked, since a server may want none.
    return Plan{*provider, model, std::move(prompt), entry_for(settings.post_process_api_keys, *provider)};
}

// Removes the placeholder instead of filling it, because in structured mode the transcript travels
// as the user message. "Fix this: ${output}" becomes "Fix this:".
std::string apply_prompt_template(std::string_view prompt) {
    return std::string(trim(replace_all(prompt, kPlaceholder, "")));
}

std::string_view strip_think_block(std::string_view answer) {
    constexpr std::string_view kEndTag = "</think>";
    const auto end = answer.find(kEndTag);
    // Both tags are needed, and the opening one must come first apart from white space. An
    // unclosed block, or a tag mentioned later in the text, leaves the answer as it is.
    if (!trim_start(answer).starts_with("<think>") || end == answer.npos) return answer;
    return trim_start(answer.substr(end + kEndTag.size()));
}

std::string strip_zero_width_chars(std::string_view text) {
    std::string visible(text);
    for (const char* invisible : {"\u200B", "\u200C", "\u200D", "\uFEFF"})
        visible = replace_all(visible, invisible, "");
    return visible;
}

// The one member is required and further ones are forbidden, as OpenAI's strict schema mode
// demands.
Json answer_schema() {
    const Json text = {{"type", "string"}, {"description", "The cleaned and processed transcription text"}};
    return {{"type", "object"},
            {"properties", {{kAnswerMember, text}}},
            {"required", Json::array({kAnswerMember})},
            {"additionalProperties", false}};
}

/// An answer that does not keep to the schema is taken whole.
std::string read_structured_answer(std::string_view content, const Plan& plan) {
    const auto json = parse_json(content);
    if (!json) {
        kLog.error("Failed to parse structured output JSON: {}. Returning raw content.", json.error());
        // Counts as an answer, not as a failure, so no second request is made in plain text mode.
        return strip_zero_width_chars(content);
    }
    const auto member = string_member(*json, kAnswerMember);
    if (!member) {
        kLog.error("Structured output response missing 'transcription' field");
        return strip_zero_width_chars(content);
    }
    const std::string text = strip_zero_width_chars(*member);
    kLog.debug("Structured output post-processing succeeded for provider '{}'. Output length: {} chars",
               plan.provider.id, text.size());
    return text;
}

std::string read_plain_answer(std::string_view content, const Plan& plan) {
    const std::string text = strip_zero_width_chars(content);
    kLog.debug("LLM post-processing succeeded for provider '{}'. Output length: {} chars", plan.provider.id,
               text.size());
    return text;
}

/// A request that is stopped, or answered without content, has not failed: it just yields nothing.
Result<std::optional<Rewrite>> ask(LlmClient& client, const Plan& plan, ChatRequest chat, const std::stop_token& stop) {
    chat.model = plan.model;
    chat.disable_reasoning = plan.disables_reasoning();
    auto answer = client.send_chat_completion(plan.provider, plan.api_key, chat, stop);
    // Must come before the error is looked at. A stopped request may come back as a failure, which
    // would otherwise be logged as one and start the plain text attempt. An answer that arrived
    // despite the stop is dropped as well.
    if (stop.stop_requested()) return std::nullopt;
    ASSIGN_OR_RETURN(const auto content, std::move(answer));
    if (!content) {
        kLog.error("LLM API response has no content");
        return std::nullopt;
    }
    const auto read_answer = chat.json_schema != nullptr ? read_structured_answer : read_plain_answer;
    // The reasoning block goes first, since JSON with such a block in front would not parse. The
    // prompt is returned as the plan holds it, with its placeholder unfilled.
    return Rewrite{read_answer(strip_think_block(*content), plan), plan.prompt};
}

}  // namespace

std::optional<Rewrite> llm_rewrite(LlmClient& client, const AppSettings& settings, const std::string& transcript,
                                   const std::optional<std::string>& prompt_override, const std::stop_token& stop) {
    const auto plan = make_plan(settings, transcript, prompt_override);
    if (!plan) {
        kLog.debug("{}", plan.error());
        return std::nullopt;
    }
    const std::string& provider_id = plan->provider.id;
    kLog.debug("Starting LLM post-processing with provider '{}' (model: {})", provider_id, plan->model);

    if (plan->provider.supports_structured_output) {
        kLog.debug("Using structured outputs for provider '{}'", provider_id);
        // Ends without a request and without trying plain text.
        if (provider_id == kAppleProviderId) {
            kLog.debug("Apple Intelligence provider selected on unsupported platform");
            return std::nullopt;
        }
        // Has to live until ask() returns, because the chat request only points to it.
        const Json schema = answer_schema();
        const ChatRequest chat{.system_prompt = apply_prompt_template(plan->prompt),
                               .user_content = transcript,
                               .transcript = transcript,
                               .json_schema = &schema};
        auto structured = ask(client, *plan, chat, stop);
        // Success includes an empty result, so a stop or an answer without content ends here. Only
        // an error leads on to plain text.
        if (structured) return std::move(*structured);
        kLog.warn("Structured output failed for provider '{}': {}. Falling back to legacy mode.", provider_id,
                  structured.error());
    }

    // There is no system prompt in this mode: "Fix this: ${output}" with the transcript "hi" is
    // sent as "Fix this: hi". The transcript is also passed on its own, so that a refusal quoting
    // only that part can be redacted.
    const ChatRequest chat{.user_content = replace_all(plan->prompt, kPlaceholder, transcript),
                           .transcript = transcript};
    kLog.debug("Processed prompt length: {} chars", chat.user_content.size());
    auto plain = ask(client, *plan, chat, stop);
    if (plain) return std::move(*plain);
    kLog.error("LLM post-processing failed for provider '{}': {}. Falling back to original transcription.", provider_id,
               plain.error());
    return std::nullopt;
}

}  // namespace quenlix

#include "post_process/provider_messages.h"

#include <algorithm>

#include "base/json.h"
#include "base/text.h"

namespace quenlix {
namespace {

bool is_valid_choice(const Json& choice) {
    const Json* message = find_member(choice, "message");
    if (message == nullptr || !message->is_object()) return false;
    const Json* content = find_member(*message, "content");
    return content == nullptr || content->is_null() || content->is_string();
}

}  // namespace

Json reasoning_disable_options(const PostProcessProvider& provider) {
    if (contains(to_lower(provider.base_url), "api.deepseek.com")) return {{"thinking", {{"type", "disabled"}}}};
    if (provider.id == "openrouter") return {{"reasoning", {{"effort", "none"}, {"exclude", true}}}};
    return {{"reasoning_effort", "none"}};
}

std::string chat_request_body(const ChatRequest& chat, const Json& reasoning_overrides) {
    Json messages = Json::array();
    if (chat.system_prompt) messages.push_back({{"role", "system"}, {"content", *chat.system_prompt}});
    messages.push_back({{"role", "user"}, {"content", chat.user_content}});

    Json body = {{"model", chat.model}, {"messages", std::move(messages)}, {"stream", false}};
    if (chat.json_schema != nullptr) {
        body["response_format"] = {
            {"type", "json_schema"},
            {"json_schema", {{"name", "transcription_output"}, {"strict", true}, {"schema", *chat.json_schema}}}};
    }
    body.update(reasoning_overrides);
    return to_json_text(body);
}

std::optional<ChatCompletionResponse> ChatCompletionResponse::decode(const Json& answer) {
    const Json* choices = find_member(answer, "choices");
    if (choices == nullptr || !choices->is_array()) return std::nullopt;
    if (!std::all_of(choices->begin(), choices->end(), is_valid_choice)) return std::nullopt;
    if (choices->empty()) return ChatCompletionResponse{};
    return ChatCompletionResponse{string_member(choices->front().at("message"), "content")};
}

std::vector<std::string> model_names(const Json& answer) {
    std::vector<std::string> names;
    if (const Json* data = find_member(answer, "data"); data != nullptr && data->is_array()) {
        for (const Json& model : *data) {
            auto name = string_member(model, "id");
            if (!name) name = string_member(model, "name");
            if (name) names.push_back(std::move(*name));
        }
    } else if (answer.is_array()) {
        for (const Json& name : answer) {
            if (name.is_string()) names.push_back(name.get<std::string>());
        }
    }
    return names;
}

}  // namespace quenlix

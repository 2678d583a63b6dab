/*
 * Builds the JSON that providers are sent and reads what they answer. A chat request becomes a
 * body with messages, an optional answer schema and the members that switch reasoning off. A
 * completion is parsed while a watch follows the nesting of objects and arrays, and is rejected if
 * a member that matters is repeated or has the wrong type. Model lists are read leniently: entries
 * without a usable name are skipped.
 */
#include "post_process/provider_messages.h"

#include <algorithm>
#include <functional>
#include <set>

#include "base/json.h"
#include "base/text.h"

namespace quenlix {
namespace {

bool is_valid_choice(const Json& choice) {
    const Json* message = find_member(choice, "message");
    if (message == nullptr || !message->is_object()) return false;
    const Json* content = find_member(*message, "content");
    // Content may be absent or null, which means no text. Another type, such as an array, makes
    // the choice invalid.
    return content == nullptr || content->is_null() || content->is_string();
}

/// Which part of a chat completion a JSON container is.
enum class Part { Answer, Choices, Choice, Message, Other };

struct OpenContainer {
    Part part;
    // The key read last, which names the member whose value is parsed next.
    std::string last_key;
    std::set<std::string> read_members;
};

// Must be called before the new container is pushed, while the last open one is still its parent.
// The path from the root through "choices" and an element to "message" gives Answer, Choices,
// Choice and Message; a container off that path is Other, where repeated names do not matter.
Part part_of_child(const std::vector<OpenContainer>& open, bool is_object) {
    if (open.empty()) return is_object ? Part::Answer : Part::Other;
    const OpenContainer& parent = open.back();
    if (parent.part == Part::Answer && parent.last_key == "choices" && !is_object) return Part::Choices;
    if (parent.part == Part::Choices && is_object) return Part::Choice;
    if (parent.part == Part::Choice && parent.last_key == "message" && is_object) return Part::Message;
    return Part::Other;
}

bool is_read_member(Part part, std::string_view name) {
    return (part == Part::Answer && name == "choices") || (part == Part::Choice && name == "message") ||
           (part == Part::Message && name == "content");
}

/// Watches a parse for a member that is read and named twice in one object: a parsed value keeps only the last of two
/// equal names, so which one the provider meant is unknown.
class RepeatedMemberWatch {
public:
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (event == Event::object_start || event == Event::array_start) {
            open_.push_back({part_of_child(open_, event == Event::object_start), {}, {}});
        } else if (event == Event::object_end || event == Event::array_end) {
            open_.pop_back();
        } else if (event == Event::key) {
            // A key occurs only inside an object, whose start has already been pushed, so the
            // stack is not empty.
            OpenContainer& object = open_.back();
            object.last_key = parsed.get<std::string>();
            if (is_read_member(object.part, object.last_key)) {
                // insert() reports false in `second` when the name was there already. Once set,
                // the flag stays set.
                found_ |= !object.read_members.insert(object.last_key).second;
            }
        }
        // False would make the parser discard the value.
        return true;
    }

    bool found() const { return found_; }

private:
    std::vector<OpenContainer> open_;
    bool found_ = false;
};

}  // namespace

Json reasoning_disable_options(const PostProcessProvider& provider) {
    // Goes by the URL and comes first, so it applies whatever id the provider has.
    if (contains(to_lower(provider.base_url), "api.deepseek.com")) return {{"thinking", {{"type", "disabled"}}}};
    if (provider.id == "openrouter") return {{"reasoning", {{"effort", "none"}, {"exclude", true}}}};
    return {{"reasoning_effort", "none"}};
}

std::string chat_request_body(const ChatRequest& chat, const Json& reasoning_overrides) {
    Json messages = Json::array();
    if (chat.system_prompt) messages.push_back({{"role", "system"}, {"content", *chat.system_prompt}});
    messages.push_back({{"role", "user"}, {"content", chat.user_content}});

    // Without streaming the answer comes as one JSON document, which is what decode() expects.
    Json body = {{"model", chat.model}, {"messages", std::move(messages)}, {"stream", false}};
    if (chat.json_schema != nullptr) {
        body["response_format"] = {
            {"type", "json_schema"},
            {"json_schema", {{"name", "transcription_output"}, {"strict", true}, {"schema", *chat.json_schema}}}};
    }
    // Works on top-level members: an override replaces one of the same name, and an empty object
    // changes nothing.
    body.update(reasoning_overrides);
    return to_json_text(body);
}

std::optional<ChatCompletionResponse> ChatCompletionResponse::decode(std::string_view body) {
    RepeatedMemberWatch repeats;
    // Passed by reference, because a copied watch would keep its findings to itself and found()
    // would stay false.
    const auto parsed = parse_json(body, std::ref(repeats));
    if (!parsed || repeats.found()) return std::nullopt;
    const Json& answer = *parsed;
    const Json* choices = find_member(answer, "choices");
    if (choices == nullptr || !choices->is_array()) return std::nullopt;
    // Every choice is checked though only the first is used, so one malformed choice rejects the
    // answer. It also ensures that at("message") below finds its member.
    if (!std::all_of(choices->begin(), choices->end(), is_valid_choice)) return std::nullopt;
    // An empty list is a valid answer without content, not a decoding failure.
    if (choices->empty()) return ChatCompletionResponse{};
    return ChatCompletionResponse{string_member(choices->front().at("message"), "content")};
}

// Accepts an object with a "data" array of models, or a bare array of strings. In the first, "id"
// wins over "name": entries with id a and name b, with only name c, and with neither give a and c.
// Another shape gives an empty list, not an error.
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

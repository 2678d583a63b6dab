#include "commands/bindings/bindings.h"

#include <fmt/format.h>

#include "base/text.h"
#include "shell/typed_events.h"

namespace quenlix {
namespace {

constexpr std::string_view kPreamble =
    R"(// Generated from the back end's command table by scripts/generate-bindings. Do not edit.
import { invoke, invokeForResult, typedEvent, type Result } from "./bridge";

export type { Result };
)";

std::string camel_case(std::string_view name, char separator) {
    std::string joined;
    for (const auto word : split(name, separator)) {
        joined += joined.empty() ? std::string(word) : to_upper(word.substr(0, 1)).append(word.substr(1));
    }
    return joined;
}

std::string command_binding(const Command& command, TypeCatalog& types) {
    std::vector<std::string> parameters;
    std::vector<std::string_view> keys;
    for (const auto& [key, type] : command.parameters) {
        parameters.push_back(fmt::format("{}: {}", key, (types.*type)()));
        keys.push_back(key);
    }
    const std::string name = camel_case(command.name, '_');
    const std::string signature = fmt::format("({})", fmt::join(parameters, ", "));
    const std::string call =
        quote(command.name) + (keys.empty() ? "" : fmt::format(", {{ {} }}", fmt::join(keys, ", ")));
    const std::string answer = (types.*command.answer_type)();

    if (command.answer == Answer::Nothing) {
        return fmt::format("async {}{}: Promise<void> {{ await invoke({}); }}", name, signature, call);
    }
    if (command.answer == Answer::Value) {
        return fmt::format("{}: {}: Promise<{}> => invoke({})", name, signature, answer, call);
    }
    return fmt::format("{}: {}: Promise<Result<{}>> => invokeForResult({})", name, signature, answer, call);
}

}  // namespace

std::string generate_bindings(std::span<const Command> commands, std::span<const TypeSpeller> event_payloads) {
    TypeCatalog types;
    std::string text(kPreamble);

    text += "\nexport const commands = {\n";
    for (const Command& command : commands) {
        text += fmt::format("{}  {},\n", doc_comment(command.doc, "  "), command_binding(command, types));
    }
    text += "};\n\nexport const events = {\n";
    for (const TypeSpeller payload : event_payloads) {
        const std::string type = (types.*payload)();
        const std::string name = typed_event_name(type);
        text += fmt::format("  {}: typedEvent<{}>({}),\n", camel_case(name, '-'), type, quote(name));
    }
    return text + "};\n" + types.declarations();
}

}  // namespace quenlix

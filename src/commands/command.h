#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/bindings/type_catalog.h"
#include "commands/command_context.h"
#include "settings/decoding.h"

namespace quenlix {

enum class Execution {
    Synchronous,   ///< On the main thread, which it holds up.
    Asynchronous,  ///< On the pool.
};

/// What the handler returns: void, a plain value, or a Result.
enum class Answer { Nothing, Value, ValueOrError };

using TypeSpeller = std::string (TypeCatalog::*)();

/// One row of the command table, made by command() or async_command().
struct Command {
    struct Parameter {
        std::string_view key;
        TypeSpeller type;
    };

    std::string_view name;
    Execution execution;
    std::vector<Parameter> parameters;
    Answer answer;
    TypeSpeller answer_type;
    /// Decodes the arguments, calls the handler and encodes what it returns.
    std::function<Result<Json>(const Command&, const CommandContext&, const Json& arguments)> run;
    std::string_view doc = {};
};

namespace command_detail {

template <typename Returned>
struct AnswerOf {
    using Value = Returned;
    static constexpr Answer kKind = std::is_void_v<Returned> ? Answer::Nothing : Answer::Value;
};

template <typename T>
struct AnswerOf<Result<T>> {
    using Value = T;
    static constexpr Answer kKind = Answer::ValueOrError;
};

struct ArgumentReader {
    /// An absent optional argument is none.
    Presence presence;
    std::function<Result<void>(const Json&)> read;
};

/// Runs a reader for each of the command's parameters in turn, until one fails.
Result<void> read_arguments(const Command& command, const Json& arguments, std::span<const ArgumentReader> readers);

template <typename T>
ArgumentReader argument_into(T& target) {
    return {OptionalValue<T> ? Presence::Defaulted : Presence::Required, decoding::reader_into(target)};
}

template <typename Call, typename Returned = std::invoke_result_t<Call>>
Result<Json> encode_answer(const Call& call) {
    if constexpr (std::is_void_v<Returned>) {
        call();
        return Json();
    } else if constexpr (std::same_as<Returned, Result<void>>) {
        RETURN_IF_ERROR(call());
        return Json();
    } else if constexpr (AnswerOf<Returned>::kKind == Answer::ValueOrError) {
        ASSIGN_OR_RETURN(const auto value, call());
        return encode_json(value);
    } else {
        return encode_json(call());
    }
}

/// Compiled once for each signature, not for each handler.
template <typename Returned, typename... Arguments>
Command make_command(std::string_view name, Execution execution,
                     Returned (*handler)(const CommandContext&, Arguments...),
                     const std::array<std::string_view, sizeof...(Arguments)>& keys) {
    const auto run = [handler](const Command& command, const CommandContext& context, const Json& arguments) {
        return [&](std::remove_cvref_t<Arguments>... values) -> Result<Json> {
            const std::vector<ArgumentReader> readers{argument_into(values)...};
            RETURN_IF_ERROR(read_arguments(command, arguments, readers));
            return encode_answer([&] { return handler(context, std::move(values)...); });
        }(std::remove_cvref_t<Arguments>{}...);
    };
    [[maybe_unused]] auto key = keys.begin();
    return {
        .name = name,
        .execution = execution,
        .parameters = {Command::Parameter{*key++, &TypeCatalog::spell<std::remove_cvref_t<Arguments>>}...},
        .answer = AnswerOf<Returned>::kKind,
        .answer_type = &TypeCatalog::spell<typename AnswerOf<Returned>::Value>,
        .run = run,
    };
}

template <typename>
using Key = std::string_view;

}  // namespace command_detail

/// A handler takes the context and then its arguments, each of which has a camelCase key here. The decoding, the
/// answer and the pages' binding all follow from its signature.
template <typename Returned, typename... Arguments>
Command command(std::string_view name, Returned (*handler)(const CommandContext&, Arguments...),
                command_detail::Key<Arguments>... keys) {
    return command_detail::make_command(name, Execution::Synchronous, handler, {keys...});
}

template <typename Returned, typename... Arguments>
Command async_command(std::string_view name, Returned (*handler)(const CommandContext&, Arguments...),
                      command_detail::Key<Arguments>... keys) {
    return command_detail::make_command(name, Execution::Asynchronous, handler, {keys...});
}

}  // namespace quenlix

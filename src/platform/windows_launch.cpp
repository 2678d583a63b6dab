#include "platform/windows_launch.h"

#include <algorithm>

#include "base/text.h"

namespace quenlix::platform {
namespace {

/// In UTF-16 units. cmd.exe cuts a line at 8191, and a cut could fall between two quotes that belong together.
constexpr std::size_t kMaxBatchCallLength = 8000;

/// Windows ignores dots and spaces at the end of a file name, and what follows a colon only names a stream of the file.
bool is_batch_file(std::string_view program) {
    std::string name = to_ascii_lower(program.substr(program.find_last_of("/\\") + 1));
    name.erase(std::min(name.find(':', 2), name.size()));
    name.erase(name.find_last_not_of(". ") + 1);
    return name.ends_with(".bat") || name.ends_with(".cmd");
}

/// Backslashes count as escapes only in front of a quote, so only there are they doubled.
std::string quote_argument(std::string_view argument, std::string_view escaped_quote) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char byte : argument) {
        if (byte == '"') {
            quoted.append(backslashes, '\\').append(escaped_quote);
        } else {
            quoted += byte;
        }
        backslashes = byte == '\\' ? backslashes + 1 : 0;
    }
    return quoted.append(backslashes, '\\').append("\"");
}

std::string on_one_line(std::string_view text) {
    std::string line = replace_all(text, "\r\n", " ");
    std::ranges::replace_if(
        line, [](unsigned char byte) { return byte < ' ' && byte != '\t'; }, ' ');
    return line;
}

std::size_t utf16_length(std::string_view text) {
    const std::u32string characters = to_utf32(text);
    return characters.size() + std::ranges::count_if(characters, [](char32_t each) { return each > 0xFFFF; });
}

}  // namespace

std::string windows_command_line(std::span<const std::string> arguments) {
    std::string line;
    for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + quote_argument(argument, R"(\")");
    return line;
}

Result<WindowsLaunch> windows_launch_of(const ProgramCall& call) {
    if (contains(call.program, "\"")) return fail("a program's path cannot contain a quote");
    if (!is_batch_file(call.program)) {
        return WindowsLaunch{false, windows_command_line(std::vector{call.program, call.argument}), call.variables};
    }

    // To cmd.exe every quote opens or closes a quotation, so a doubled one leaves nothing outside.
    const std::string argument = quote_argument(on_one_line(call.argument), R"("")");
    const std::string batch_call = fmt::format("\"{}\" {}", call.program, argument);
    if (utf16_length(batch_call) > kMaxBatchCallLength) return fail("the text is too long for a batch file");

    // Quotes do not stop %NAME% from being expanded, but what a variable expands to is not expanded again.
    WindowsLaunch launch{true, R"(cmd.exe /d /v:off /s /c "%QUENLIX_BATCH_CALL%")", call.variables};
    launch.variables.push_back({"QUENLIX_BATCH_CALL", batch_call});
    return launch;
}

}  // namespace quenlix::platform

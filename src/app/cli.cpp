/*
 * Turns the command line into `CliArgs`, or into a text to print and an exit code. The options are
 * declared with references into one `CliArgs`, then the arguments are rewritten into a stricter
 * form and handed to CLI11, which fills the fields as it parses. Problems found while rewriting,
 * while converting a number or by CLI11 itself are all thrown as its parse errors and meet in one
 * handler.
 */
#include "app/cli.h"

#include <algorithm>

#include <CLI/CLI.hpp>

#include "base/text.h"

namespace quenlix {
namespace {

constexpr int kUsageExitCode = 2;

// Storing goes through a callback, so that targets that are no plain strings, such as an optional
// path, can convert the text themselves.
void add_text(CLI::App& parser, const std::string& names, const std::string& value_name,
              const std::function<void(const std::string&)>& store, const std::string& help) {
    parser.add_option_function<std::string>(names, store, help)->type_name(value_name);
}

void add_count(CLI::App& parser, const std::string& name, std::optional<std::uint64_t>& target,
               const std::string& help) {
    // The callback runs during parsing, after this function has returned. It therefore copies
    // `name`, which may be a temporary, and refers to `target`, which must outlive the parse.
    const auto store = [name, &target](const std::string& text) {
        target = parse_integer<std::uint64_t>(text);
        // A `ValidationError` is a `ParseError`, so a bad number such as "--repeat x" ends as a
        // usage error with the name of the option.
        if (!target) throw CLI::ValidationError(name, fmt::format("'{}' is not a valid number", text));
    };
    add_text(parser, name, "N", store, help);
}

// The parser keeps references to `args`, so `args` must stay where it is until parsing is done.
void declare_options(CLI::App& parser, CliArgs& args) {
    parser.add_flag("--start-hidden", args.start_hidden, "Start with the main window hidden");
    parser.add_flag("--no-tray", args.no_tray, "Disable the system tray icon");
    parser.add_flag("--toggle-transcription", args.toggle_transcription,
                    "Toggle transcription on/off (sent to running instance)");
    parser.add_flag("--toggle-post-process", args.toggle_post_process,
                    "Toggle transcription with post-processing on/off (sent to running instance)");
    parser.add_flag("--cancel", args.cancel, "Cancel the current operation (sent to running instance)");
    parser.add_flag("--debug", args.debug, "Enable debug mode with verbose logging");
    add_text(
        parser, "-f,--transcribe-file", "WAV",
        [&args](const std::string& path) { args.transcribe_file = path_from_utf8(path); },
        "Transcribe this WAV (16 kHz mono) headlessly and exit. Runs the same batch transcription path as the app — no "
        "mic, no VAD, no download (the model must already be installed)");
    add_text(
        parser, "--model", "MODEL", [&args](const std::string& id) { args.model = id; },
        "Model id to load for --transcribe-file (default: the selected model)");
    add_count(parser, "--device-index", args.device_index,
              "Hard-select the compute device for --transcribe-file by its registry index (see --list-devices). Omit "
              "to use the persisted accelerator setting. vocalith-binding (whisper-family) models only");
    parser.add_flag("--list-devices", args.list_devices,
                    "List the vocalith-binding compute devices (with indices) and exit");
    parser.add_flag("--list-models", args.list_models,
                    "List the available models (with ids) and exit. Pass an id to --model. Honors --json for "
                    "machine-readable output");
    add_count(parser, "--repeat", args.repeat, "Repeat the transcription N times (best_ms reports the fastest run)");
    parser.add_flag("--json", args.json, "Emit --transcribe-file results as JSON");
}

// Flags expect no items and give false. So do unknown options, which pass through unchanged for
// the parser to report.
bool takes_value(const CLI::App& parser, const std::string& argument) {
    if (!argument.starts_with("-")) return false;
    const CLI::Option* option = parser.get_option_no_throw(argument);
    return option != nullptr && option->get_items_expected_min() > 0;
}

/// The parser wants its arguments last first. Left to itself it would let "--json=no" set a flag, read "-f=a.wav" as
/// the file "=a.wav" and take the option after "--model" as its value, so a joined value becomes an argument of its
/// own, and a value option followed by another option is missing its value.
std::vector<std::string> parser_input(const CLI::App& parser, const std::vector<std::string>& command_line) {
    std::vector<std::string> input;
    // Starts at 1, since the first entry is the program's path.
    for (std::size_t index = 1; index < command_line.size(); ++index) {
        const std::string& argument = command_line[index];
        const bool is_short = argument.size() > 2 && argument[0] == '-' && argument[1] != '-' && argument[2] == '=';
        // Only the first equals sign splits: "--model=a=b" becomes "--model" and "a=b". Without
        // one, `equals` is npos and the whole argument is kept.
        const auto equals = argument.starts_with("--") || is_short ? argument.find('=') : argument.npos;
        input.push_back(argument.substr(0, equals));
        if (equals != argument.npos) {
            // Pushed for flags as well: "--json=no" leaves a stray "no", which the parser rejects
            // instead of reading it as a setting.
            input.push_back(argument.substr(equals + 1));
        } else if (takes_value(parser, argument)) {
            // Anything with a leading dash counts as another option, so "--repeat -1" is reported
            // as a missing value.
            const bool has_value = index + 1 < command_line.size() && !command_line[index + 1].starts_with("-");
            if (!has_value) throw CLI::ArgumentMismatch(fmt::format("{}: a value is required", argument));
            // Steps past the value too, or the next turn of the loop would push it a second time.
            input.push_back(command_line[++index]);
        }
    }
    std::ranges::reverse(input);
    return input;
}

}  // namespace

Result<CliArgs, EarlyExit> parse_command_line(std::vector<std::string> command_line) {
    // Only the file name is shown in the help, with a fixed name in case the system passes no
    // arguments at all.
    const std::string program = command_line.empty() ? "quenlix" : to_utf8(path_from_utf8(command_line[0]).filename());
    CLI::App parser("Quenlix - Hindi voice to Hinglish text", program);
    // On Windows CLI11 would otherwise read an argument that begins with a slash as an option.
    parser.allow_windows_style_options(false);
    CliArgs args;
    declare_options(parser, args);
    try {
        // The rewriting stays inside the `try`, because it throws as well. It runs before the
        // parser looks for --help, so a missing value is reported even when help was also asked
        // for.
        parser.parse(parser_input(parser, command_line));
    } catch (const CLI::CallForHelp&) {
        // `CallForHelp` derives from `ParseError`, so its handler has to come first, or asking for
        // help would end with the usage error code.
        return fail_with(EarlyExit{0, parser.help()});
    } catch (const CLI::ParseError& error) {
        return fail_with(
            EarlyExit{kUsageExitCode, fmt::format("error: {}\n\nFor more information, try --help.\n", error.what())});
    }
    // Moved only now, since the rewriting above still reads it.
    args.command_line = std::move(command_line);
    return args;
}

}  // namespace quenlix

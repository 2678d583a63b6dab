#include "paste_tx/external_script.h"

#include "base/file.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "platform/external_program.h"

namespace quenlix {
namespace {

/// The text to paste; the script may have left anything there.
constexpr std::uint64_t kLargestResult = 16 << 20;

std::optional<std::string> read_result(const fs::path& file) {
    const auto content = read_file(file, kLargestResult);
    if (!content || !is_valid_utf8(*content) || is_blank(*content)) return std::nullopt;
    return std::string(trim(*content));
}

}  // namespace

Result<ScriptOutcome> run_external_script(const std::string& path, const std::string& text,
                                          const std::stop_token& stop) {
    if ((path + text).find('\0') != std::string::npos) return fail("a command line cannot contain a NUL character");

    // In the shared temporary folder itself, another user could read the result or plant a link in its place.
    ASSIGN_OR_RETURN(const fs::path folder, platform::create_private_folder());
    const ScopeExit remove_folder([&] { std::ignore = remove_path(folder); });
    const fs::path result_file = folder / fmt::format("quenlix-result-{}", platform::current_process_id());

    const platform::ProgramCall call{path, text, {{"QUENLIX_RESULT_FILE", to_utf8(result_file)}}};
    ASSIGN_OR_RETURN(const int exit_code, platform::run_program(call, stop));
    return ScriptOutcome{exit_code, read_result(result_file)};
}

}  // namespace quenlix

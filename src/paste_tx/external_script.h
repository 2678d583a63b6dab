#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "base/result.h"

namespace quenlix {

struct ScriptOutcome {
    int exit_code = 0;
    /// The trimmed content of the file that QUENLIX_RESULT_FILE named, unless that is empty or no readable text.
    std::optional<std::string> result;
};

/// Runs the user's program with the text as its one argument, and waits for it.
Result<ScriptOutcome> run_external_script(const std::string& path, const std::string& text,
                                          const std::stop_token& stop);

}  // namespace quenlix

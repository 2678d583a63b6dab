#pragma once

#include "app/cli.h"
#include "app/context.h"

namespace quenlix {

/// Runs the program, interactive or headless, and ends the process. Call it before a second thread exists.
[[noreturn]] void run(CliArgs args, const EmbeddedFiles& files);

}  // namespace quenlix

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/path.h"
#include "base/result.h"

namespace quenlix {

struct CliArgs {
    bool start_hidden = false;
    bool no_tray = false;
    bool toggle_transcription = false;
    bool toggle_post_process = false;
    bool cancel = false;
    bool debug = false;
    std::optional<fs::path> transcribe_file;
    std::optional<std::string> model;
    std::optional<std::uint64_t> device_index;
    bool list_devices = false;
    bool list_models = false;
    std::optional<std::uint64_t> repeat;
    bool json = false;

    /// All of it as given, the program's path first: for a running instance, and for a restart.
    std::vector<std::string> command_line;

    bool is_headless() const { return transcribe_file || list_devices || list_models; }
};

/// The process is to print a text and end: the help with code 0, or a usage error with code 2.
struct EarlyExit {
    int exit_code;
    std::string text;
};

Result<CliArgs, EarlyExit> parse_command_line(std::vector<std::string> command_line);

}  // namespace quenlix

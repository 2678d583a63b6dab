#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <fmt/core.h>

namespace quenlix {

/// A larger number is more verbose; a record passes a limit that is at least its own severity.
enum class Severity : std::uint8_t { Off, Error, Warn, Info, Debug, Trace };

struct LogRecord {
    Severity severity;
    std::string_view target;
    std::string_view message;
};

/// Called on the thread that logs, possibly on several at once.
using LogSink = std::function<void(const LogRecord&)>;

/// Replaces the process's sink. Records are dropped while there is none.
void set_log_sink(LogSink sink);

/// One per source file: `constexpr Logger kLog{"quenlix_lib::clipboard"};`. Transcripts and keys are never logged.
class Logger {
public:
    explicit constexpr Logger(std::string_view target) : target_(target) {}

    template <typename... Arguments>
    void error(fmt::format_string<Arguments...> format, Arguments&&... arguments) const {
        write(Severity::Error, format, fmt::make_format_args(arguments...));
    }
    template <typename... Arguments>
    void warn(fmt::format_string<Arguments...> format, Arguments&&... arguments) const {
        write(Severity::Warn, format, fmt::make_format_args(arguments...));
    }
    template <typename... Arguments>
    void info(fmt::format_string<Arguments...> format, Arguments&&... arguments) const {
        write(Severity::Info, format, fmt::make_format_args(arguments...));
    }
    template <typename... Arguments>
    void debug(fmt::format_string<Arguments...> format, Arguments&&... arguments) const {
        write(Severity::Debug, format, fmt::make_format_args(arguments...));
    }
    template <typename... Arguments>
    void trace(fmt::format_string<Arguments...> format, Arguments&&... arguments) const {
        write(Severity::Trace, format, fmt::make_format_args(arguments...));
    }

    void write(Severity severity, fmt::string_view format, fmt::format_args arguments) const;

private:
    std::string_view target_;
};

}  // namespace quenlix

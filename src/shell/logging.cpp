/*
 * Formats each log record once and hands it to up to three outputs. The console has a filter of
 * its own from the environment. The file follows the adjustable level, and the pages get what the
 * file gets, but only in debug mode. The installed sink points at the heap object, which therefore
 * has to stay where it is until its destructor clears the sink.
 */
#include "shell/logging.h"

#include <fmt/chrono.h>

#include "base/environment.h"
#include "base/json.h"
#include "base/text.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib"};
constexpr const char* kFilterVariable = "QUENLIX_LOG";

Result<LogFilter> console_filter_from_environment() {
    const auto value = get_environment(kFilterVariable);
    // Blank text is caught here because the parser would accept it and let only errors through.
    if (!value || !is_valid_utf8(*value) || is_blank(*value)) return LogFilter(Severity::Info);
    auto filter = LogFilter::parse(*value);
    if (filter) return filter;
    return fail(
        "Ignoring invalid {} value '{}': error parsing logger filter: {}. Falling back to info-level console logging",
        kFilterVariable, *value, filter.error());
}

}  // namespace

Result<std::unique_ptr<Logging>> Logging::install(std::FILE* console, const fs::path& log_dir, Events& events,
                                                  const Clock& clock) {
    // Opened before the sink is set, so a failure leaves the process's logging as it was.
    ASSIGN_OR_RETURN(auto file, LogFile::open(log_dir).context(fmt::format("cannot open the log in {}", log_dir)));
    const auto filter = console_filter_from_environment();
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Logging> logging(
        new Logging(console, filter.value_or(LogFilter(Severity::Info)), std::move(file), events, clock));
    set_log_sink([self = logging.get()](const LogRecord& record) { self->write(record); });
    // Has to wait for the sink, or this warning would not reach the new log.
    if (!filter) kLog.warn("{}", filter.error());
    return logging;
}

Logging::Logging(std::FILE* console, LogFilter console_filter, LogFile file, Events& events, const Clock& clock)
    : console_(console),
      console_filter_(std::move(console_filter)),
      file_(std::move(file)),
      events_(events),
      clock_(clock) {}

Logging::~Logging() {
    set_log_sink(nullptr);
}

void Logging::write(const LogRecord& record) {
    const bool to_console = console_filter_.passes(record);
    const bool to_file = record.severity <= log_level_filter_;
    if (!to_console && !to_file) return;

    // The time is in UTC.
    std::string line = fmt::format("{:[%Y-%m-%d][%H:%M:%S]}[{}][{}] {}\n", fmt::gmtime(clock_.unix_seconds()),
                                   record.target, severity_name(record.severity), record.message);
    // Failures are dropped: there is nowhere left to report them.
    if (to_console) {
        std::fwrite(line.data(), 1, line.size(), console_);
        std::fflush(console_);
    }
    // The lock ends with this statement. Listeners of the event below may log, which enters this
    // method again and takes the lock anew.
    if (to_file) (void)file_.lock()->append(line);
    if (to_file && debug_mode_flag_) {
        // The pages get the line without its line break.
        line.pop_back();
        // The pages count the other way round, from 1 for trace to 5 for error.
        events_.emit("log://log", {{"message", line}, {"level", 6 - static_cast<int>(record.severity)}});
    }
}

}  // namespace quenlix

#pragma once

#include <atomic>
#include <cstdio>
#include <memory>

#include "base/clock.h"
#include "base/guarded.h"
#include "shell/events.h"
#include "shell/log_file.h"
#include "shell/log_filter.h"

namespace quenlix {

/// Sends the process's log records to the console, the log file and the pages. Safe to call from any thread.
class Logging {
public:
    /// Becomes the process's sink for as long as it lives. The console's filter comes from $QUENLIX_LOG.
    static Result<std::unique_ptr<Logging>> install(std::FILE* console, const fs::path& log_dir, Events& events,
                                                    const Clock& clock);
    ~Logging();

    /// The most verbose records that reach the file and the pages.
    void set_level(Severity limit) { log_level_filter_ = limit; }

    /// Whether records reach the pages at all.
    void set_debug_mode(bool enabled) { debug_mode_flag_ = enabled; }

private:
    Logging(std::FILE* console, LogFilter console_filter, LogFile file, Events& events, const Clock& clock);

    void write(const LogRecord& record);

    std::FILE* console_;
    LogFilter console_filter_;
    Guarded<LogFile> file_;
    Events& events_;
    const Clock& clock_;
    std::atomic<Severity> log_level_filter_ = Severity::Debug;
    std::atomic<bool> debug_mode_flag_ = false;
};

}  // namespace quenlix

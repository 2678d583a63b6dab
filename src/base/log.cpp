#include "base/log.h"

#include <memory>

#include "base/guarded.h"

namespace quenlix {
namespace {

// Never destroyed: threads may still log while the process exits.
Guarded<std::shared_ptr<const LogSink>>& current_sink() {
    static auto* sink = new Guarded<std::shared_ptr<const LogSink>>;
    return *sink;
}

}  // namespace

void set_log_sink(LogSink sink) {
    *current_sink().lock() = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
}

void Logger::write(Severity severity, fmt::string_view format, fmt::format_args arguments) const {
    if (const auto sink = current_sink().copy()) (*sink)({severity, target_, fmt::vformat(format, arguments)});
}

}  // namespace quenlix

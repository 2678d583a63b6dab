#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "base/result.h"

namespace quenlix {

/// Which records reach the console, from directives such as "warn,quenlix_lib::clipboard=debug".
class LogFilter {
public:
    /// Lets everything up to `limit` through.
    explicit LogFilter(Severity limit) : directives_{{"", limit}} {}

    static Result<LogFilter> parse(std::string_view text);

    bool passes(const LogRecord& record) const;

private:
    struct Directive {
        std::string target_prefix;
        Severity limit;
    };

    static Result<Directive> parse_directive(std::string_view text);

    std::vector<Directive> directives_;
};

/// "ERROR", "WARN" and so on.
std::string_view severity_name(Severity severity);

}  // namespace quenlix

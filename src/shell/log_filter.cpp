/*
 * Decides by target and severity whether a log record passes. The text is split into
 * comma-separated directives, each a target prefix with a limit, and the most specific matching
 * prefix decides about a record.
 */
#include "shell/log_filter.h"

#include <array>
#include <optional>

#include "base/regex.h"
#include "base/text.h"

namespace quenlix {
namespace {

// The order must match the values of Severity, because names and values are converted by index in
// both directions.
constexpr std::array<std::string_view, 6> kSeverityNames = {"OFF", "ERROR", "WARN", "INFO", "DEBUG", "TRACE"};

std::optional<Severity> severity_named(std::string_view name) {
    for (std::size_t index = 0; index < kSeverityNames.size(); ++index) {
        if (to_ascii_lower(name) == to_ascii_lower(kSeverityNames[index])) return static_cast<Severity>(index);
    }
    return std::nullopt;
}

}  // namespace

std::string_view severity_name(Severity severity) {
    return kSeverityNames[static_cast<std::size_t>(severity)];
}

Result<LogFilter> LogFilter::parse(std::string_view text) {
    const auto halves = split(text, '/');
    if (halves.size() > 2) return fail("invalid log filter '{}' (too many '/'s)", text);

    // This default stays when the text holds no directive, so "" or "," lets only errors through.
    LogFilter filter(Severity::Error);
    std::vector<Directive> directives;
    for (const std::string_view item : split(halves[0], ',')) {
        if (is_blank(item)) continue;
        ASSIGN_OR_RETURN(auto directive, parse_directive(trim(item)));
        directives.push_back(std::move(directive));
    }
    if (halves.size() == 2 && !Regex::compile(halves[1])) return fail("invalid regex filter '{}'", halves[1]);
    // Replaces the default altogether: after "quenlix_lib::clipboard=debug" alone, records of
    // other targets match nothing and are dropped.
    if (!directives.empty()) filter.directives_ = std::move(directives);
    return filter;
}

Result<LogFilter::Directive> LogFilter::parse_directive(std::string_view text) {
    const auto sides = split(text, '=');
    if (sides.size() == 1) {
        // A bare word is a limit if it names a severity, else a target: "debug" applies to all
        // targets, while "clipboard" opens that prefix up to TRACE.
        const auto limit = severity_named(text);
        return limit ? Directive{"", *limit} : Directive{std::string(text), Severity::Trace};
    }
    // "clipboard=" also means TRACE, but an unknown name after the sign, as in "clipboard=loud",
    // is an error.
    const auto limit = is_blank(sides[1]) ? Severity::Trace : severity_named(trim(sides[1]));
    if (sides.size() > 2 || !limit) return fail("invalid log filter directive '{}'", text);
    return Directive{std::string(trim(sides[0])), *limit};
}

bool LogFilter::passes(const LogRecord& record) const {
    const Directive* best = nullptr;
    for (const Directive& directive : directives_) {
        // The longest prefix wins and, among equals, the later directive: "a=warn,a=debug" gives
        // DEBUG.
        const bool is_as_specific = best == nullptr || directive.target_prefix.size() >= best->target_prefix.size();
        if (is_as_specific && record.target.starts_with(directive.target_prefix)) best = &directive;
    }
    return best != nullptr && record.severity <= best->limit;
}

}  // namespace quenlix

/*
 * Parses version text into members whose declared order gives the precedence, so the defaulted
 * comparison suffices.
 */
#include "shell/updater/version.h"

#include "base/text.h"

namespace quenlix {

Result<Version> Version::parse(std::string_view text) {
    // Built first, so that the message quotes the whole text before it is cut down below.
    const auto invalid = fail("{} is not a semantic version", quote(text));
    if (text.starts_with('v')) text.remove_prefix(1);
    // Build metadata does not affect precedence. It is removed before the dash counts, as it may
    // contain one: "1.2.0+a-b" is a release.
    text = text.substr(0, text.find('+'));
    const auto dash = text.find('-');

    Version version;
    const auto numbers = split(text.substr(0, dash), '.');
    if (numbers.size() != version.numbers_.size()) return invalid;
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const auto number = parse_integer<std::uint64_t>(numbers[index]);
        if (!number) return invalid;
        version.numbers_[index] = *number;
    }
    if (dash == text.npos) return version;

    // False sorts before true, which puts 1.2.0-rc.1 before 1.2.0.
    version.is_release_ = false;
    for (const std::string_view identifier : split(text.substr(dash + 1), '.')) {
        if (identifier.empty()) return invalid;
        // Stored as a number so that rc.2 sorts before rc.10.
        if (const auto number = parse_integer<std::uint64_t>(identifier)) {
            version.pre_release_.emplace_back(*number);
        } else {
            version.pre_release_.emplace_back(std::string(identifier));
        }
    }
    return version;
}

}  // namespace quenlix

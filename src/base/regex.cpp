/*
 * Wraps a compiled PCRE2 pattern, which copies of a Regex share and the last one frees. Library
 * error codes become messages, and each search has match data of its own, so searching changes
 * nothing in the Regex.
 */
#include "base/regex.h"

#include <pcre2.h>

#include "base/handle.h"

namespace quenlix {
namespace {

PCRE2_SPTR bytes_of(std::string_view text) {
    // An empty view may hold a null pointer, so a real address stands in for it.
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

tl::unexpected<std::string> failure(int code) {
    PCRE2_UCHAR message[256] = {};
    pcre2_get_error_message(code, message, sizeof message);
    return fail("{}", reinterpret_cast<const char*>(message));
}

}  // namespace

Regex::Regex(pcre2_code* code) : code_(code, pcre2_code_free) {}

Result<Regex> Regex::compile(std::string_view pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code =
        pcre2_compile(bytes_of(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
    if (code == nullptr) return failure(error);
    return Regex(code);
}

std::string Regex::escape(std::string_view literal) {
    constexpr std::string_view kMetacharacters = R"(\^$.|?*+()[]{}-#)";
    std::string pattern;
    for (const char byte : literal) {
        if (kMetacharacters.find(byte) != kMetacharacters.npos) pattern += '\\';
        pattern += byte;
    }
    return pattern;
}

Result<std::vector<std::string_view>> Regex::find_all(std::string_view text) const {
    const Handle<pcre2_match_data, pcre2_match_data_free> data(pcre2_match_data_create(1, nullptr));
    std::vector<std::string_view> matches;
    std::uint32_t options = 0;
    for (std::size_t from = 0;;) {
        const int code = pcre2_match(code_.get(), bytes_of(text), text.size(), from, options, data.get(), nullptr);
        if (code == PCRE2_ERROR_NOMATCH) return matches;
        // Zero is no error: it says that the pattern has groups for which the single pair of
        // offsets has no room. The pair still holds the whole match.
        if (code < 0) return failure(code);

        const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
        matches.push_back(text.substr(bounds[0], bounds[1] - bounds[0]));
        // After an empty match the search starts at the same place again, and NOTEMPTY_ATSTART
        // keeps it from finding that match for ever: "a*" in "baa" gives "" at 0, then "aa", then
        // nothing.
        from = bounds[1];
        // The first search has checked the whole text; checking it for each match would take quadratic time.
        options = PCRE2_NO_UTF_CHECK | PCRE2_NOTEMPTY_ATSTART;
    }
}

}  // namespace quenlix

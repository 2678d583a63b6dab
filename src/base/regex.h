#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

struct pcre2_real_code_8;

namespace quenlix {

/// A Perl-style regular expression over UTF-8, with Unicode classes and case folding. Safe on any thread.
class Regex {
public:
    /// Use this in place of `\b`, which sees the end of a word at every combining mark and vowel sign.
    static constexpr std::string_view kWordBoundary = R"((?(?<=[\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}]))"
                                                      R"((?![\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])|)"
                                                      R"((?=[\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])))";

    static Result<Regex> compile(std::string_view pattern);

    /// The pattern that matches exactly this text.
    static std::string escape(std::string_view literal);

    /// The matches that do not overlap, from left to right, as views of `text`. Fails on malformed UTF-8.
    Result<std::vector<std::string_view>> find_all(std::string_view text) const;

private:
    explicit Regex(pcre2_real_code_8* code);

    std::shared_ptr<const pcre2_real_code_8> code_;
};

}  // namespace quenlix

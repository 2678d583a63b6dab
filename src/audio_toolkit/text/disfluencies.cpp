/*
 * Takes filler words out by regular expression and shortens runs of a repeated word. The patterns
 * are applied one after the other, each to the text the previous one left. Removal leaves the
 * white space on both sides of a filler in place, and collapsing stutters afterwards reduces it to
 * single spaces.
 */
#include "audio_toolkit/text/disfluencies.h"

#include <algorithm>

#include "audio_toolkit/text/characters.h"
#include "audio_toolkit/text/language.h"
#include "base/text.h"

namespace quenlix {
namespace {

// Two equal words can be proper speech, as in "had had", so a pair is left alone.
constexpr std::ptrdiff_t kShortestStutter = 3;

// Text with nothing before it counts as a start, and white space after the closing mark is
// ignored.
bool is_at_sentence_start(std::string_view text_before) {
    const std::string_view text = trim_end(text_before);
    return text.empty() || text.ends_with('.') || text.ends_with('!') || text.ends_with('?') || text.ends_with("…");
}

/// Appends the segment; a capital that is owed goes to its first letter or digit, if it has one.
void append_capitalizing(std::string& output, std::string_view segment, bool& capitalize_next) {
    // With no capital owed, the start is set to the end of the segment, which skips the block. A
    // segment without a letter or digit leaves the debt open for the next one.
    if (const auto start = capitalize_next ? find_alphanumeric(segment) : segment.size(); start < segment.size()) {
        output += segment.substr(0, start);
        segment.remove_prefix(start);
        // Popping the character also shortens the segment, so the append below adds only what
        // follows it.
        output += to_upper(to_utf8(std::u32string{pop_front_character(segment)}));
        capitalize_next = false;
    }
    output += segment;
}

Result<std::string> remove_matches(std::string_view text, const Regex& pattern) {
    ASSIGN_OR_RETURN(const auto fillers, pattern.find_all(text));
    std::string output;
    bool capitalize_next = false;
    for (const std::string_view filler : fillers) {
        // The matches are views into the text, and the text is cut after each one, so this spans
        // exactly what lies between two matches.
        const std::string_view before(text.data(), filler.data());
        append_capitalizing(output, before, capitalize_next);
        // The test looks at the output, where earlier fillers are already gone. "Um, um, we go"
        // owes a capital from the first filler, carries it past the second, and yields "We go"
        // after the white space.
        if (starts_with_uppercase(filler) && is_at_sentence_start(output)) capitalize_next = true;
        text.remove_prefix(before.size() + filler.size());
    }
    append_capitalizing(output, text, capitalize_next);
    return output;
}

}  // namespace

std::vector<std::string> built_in_filler_words(std::string_view language) {
    std::vector<std::string> words = {"uh",  "uhm", "umm", "uhh", "uhhh", "ehh", "ehm",
                                      "ahm", "hmm", "hm",  "mmm", "хм",   "ммм"};
    const std::string_view subtag = primary_subtag(language);
    if (subtag == "en") words.insert(words.end(), {"um", "ah", "eh"});
    if (subtag == "de") words.insert(words.end(), {"äh", "ähm"});
    if (subtag == "fr") words.emplace_back("euh");
    return words;
}

std::vector<Regex> filler_patterns(std::span<const std::string> words) {
    std::vector<Regex> patterns;
    for (const std::string& word : words) {
        if (is_blank(word)) continue;  // It would match beside every word.
        // Escaping makes the word literal, so a dot in it matches only a dot. The boundaries keep
        // "um" from matching inside "umbrella".
        auto pattern = Regex::compile(fmt::format("(?i){0}{1}{0}[,.]?", Regex::kWordBoundary, Regex::escape(word)));
        // A word whose pattern does not compile is left out, and the others still apply.
        if (pattern) patterns.push_back(std::move(*pattern));
    }
    return patterns;
}

Result<std::string> remove_filler_words(std::string text, std::span<const Regex> patterns) {
    for (const Regex& pattern : patterns) {
        ASSIGN_OR_RETURN(text, remove_matches(text, pattern));
    }
    return text;
}

std::string collapse_stutters(std::string_view text) {
    const std::vector<std::string_view> words = split_whitespace(text);
    std::string collapsed;
    for (auto word = words.begin(); word != words.end();) {
        if (!collapsed.empty()) collapsed += ' ';
        collapsed += *word;

        const std::string lower = to_lower(*word);
        auto run_end = word + 1;
        // Words with digits or punctuation never form a run, so "10 10 10" and "no, no, no" stay
        // as they are.
        if (std::ranges::all_of(to_utf32(lower), is_alphabetic)) {
            while (run_end != words.end() && to_lower(*run_end) == lower) ++run_end;
        }
        word = run_end - word >= kShortestStutter ? run_end : word + 1;
    }
    return collapsed;
}

}  // namespace quenlix

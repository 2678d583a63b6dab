/*
 * Times the clean-up of a long dictation against one a tenth of its length with the same 200
 * custom words, where linear work gives a ratio near 10 and quadratic work one near 100.
 */
#include <random>

#include "audio_toolkit/text/clean_up.h"
#include "support/compare.h"

namespace quenlix {
namespace {

std::vector<std::string> invented_names(std::size_t count) {
    std::mt19937 random(1);
    std::vector<std::string> names(count);
    for (std::string& name : names) {
        name.resize(4 + random() % 9);
        std::ranges::generate(name, [&] { return 'a' + random() % 26; });
    }
    return names;
}

/// Twenty words to a sentence, with a filler, a stutter and a custom word in each.
std::string dictation(std::size_t words, const std::vector<std::string>& names) {
    std::string text;
    // 10,000 words make 500 sentences, so with 200 names the first 100 come up three times and the
    // others twice.
    for (std::size_t sentence = 0; sentence < words / 20; ++sentence) {
        text +=
            fmt::format("Um, so I I I think that {} should send the report before we meet again on Friday at noon. ",
                        names[sentence % names.size()]);
    }
    return text;
}

}  // namespace
}  // namespace quenlix

int main() {
    using namespace quenlix;
    const AppSettings settings{.custom_words = invented_names(200)};
    const auto clean_up = [&](std::size_t words) {
        // The text is built here, ahead of the timed calls; the settings are borrowed and must
        // outlive the returned function.
        return [&settings, text = dictation(words, settings.custom_words)] {
            bench::keep(apply_text_post_processing(text, settings, false, {}, {}));
        };
    };
    bench::compare({"Clean-up of 10,000 words with 200 custom words", "1,000 words", 12}, clean_up(10'000),
                   clean_up(1'000));
}

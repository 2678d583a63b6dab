/*
 * Parses the embedded transliteration JSON on the first call and hands every caller a reference to
 * the same set of tables.
 */
#include "post_process/translit_data.h"

#include <stdexcept>

#include "base/json.h"
#include "embedded/translit_data.h"

namespace quenlix {

const TranslitData& load_translit_data() {
    static const TranslitData data = [] {
        const auto json = parse_json(embedded::translit_data());
        // A static whose initializer throws stays uninitialized, so after a failure the next call
        // parses again.
        if (!json) throw std::logic_error("translitData.json is valid: " + json.error());
        const auto table = [&](const char* name) { return json->at(name).get<TranslitData::Table>(); };
        return TranslitData{.words = table("WORDS"),
                            .phrases = table("PHRASES"),
                            .consonants = table("CONS"),
                            .nukta_forms = table("NUKTA"),
                            .vowel_signs = table("MATRA"),
                            .independent_vowels = table("INDEP")};
    }();
    return data;
}

}  // namespace quenlix

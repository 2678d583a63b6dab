/*
 * Times a thousand reads of the settings against parsing the JSON text of their stored file as
 * often.
 */
#include "base/file.h"
#include "base/json.h"
#include "support/compare.h"
#include "support/results.h"
#include "support/test_settings.h"

int main() {
    using namespace quenlix;
    using testing::must;
    constexpr int kReads = 1000;

    testing::TestSettings settings;
    // The file is read directly below, so the settings have to be written out first.
    settings.flush();
    const fs::path file = settings.folder / "settings_store.json";
    const std::string text = to_json_text(must(parse_json(must(read_file(file)))));

    bench::compare(
        {"get_settings, 1000 times", "parsing the same JSON text", 2.0},
        [&] {
            // `keep` stops the compiler from dropping a result that nothing else uses.
            for (int read = 0; read < kReads; ++read) bench::keep(settings.get_settings());
        },
        [&] {
            for (int read = 0; read < kReads; ++read) bench::keep(Json::parse(text));
        });
}

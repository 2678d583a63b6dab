#include <cstdlib>

#include "fuzz_input.h"
#include "settings/restore.h"
#include "settings/settings_file.h"
#include "settings/settings_json.h"

// The stored file as the program reads it at start. Whatever record is restored from it must come back unchanged,
// and need no repair, once it has been saved and read again.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = quenlix::fuzz::fresh_folder("settings");
    quenlix::fuzz::write_input(data, size, "settings_store.json", folder);
    quenlix::SettingsFile file(folder);
    const quenlix::Json* stored = file.stored_settings();
    if (stored == nullptr) return 0;

    const quenlix::Distribution distribution;
    const quenlix::Json saved = quenlix::settings_to_value(quenlix::restore_settings(*stored, distribution).settings);
    if (!file.save(saved)) return 0;
    const quenlix::SettingsFile saved_file(folder);
    const quenlix::Json* read_again = saved_file.stored_settings();
    if (read_again == nullptr) std::abort();
    const auto again = quenlix::restore_settings(*read_again, distribution);
    if (again.repaired || quenlix::settings_to_value(again.settings) != saved) std::abort();
    return 0;
}

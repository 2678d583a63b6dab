#include <cstdlib>

#include "fuzz_input.h"
#include "settings/restore.h"
#include "settings/settings_file.h"
#include "settings/settings_json.h"

// The stored file as the program reads it at start. Whatever record is restored from it must come back unchanged,
// and need no repair, once it has been stored and read again.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = quenlix::fuzz::fresh_folder("settings");
    quenlix::fuzz::write_input(data, size, "settings_store.json", folder);
    const quenlix::SettingsFile file(folder);
    const quenlix::Json* stored = file.stored_settings();
    if (stored == nullptr) return 0;

    const quenlix::Distribution distribution;
    const auto restored = quenlix::restore_settings(*stored, distribution);
    const quenlix::Json saved = quenlix::settings_to_value(restored.settings);
    const auto again = quenlix::restore_settings(saved, distribution);
    if (again.repaired || quenlix::settings_to_value(again.settings) != saved) std::abort();
    return 0;
}

/*
 * Keeps the current settings in memory and writes them to disk a little later. Each change
 * replaces the record, marks it unsaved and starts the timer, whose flush writes a snapshot. The
 * record and the disk have separate locks, so readers do not wait for a write; where both are
 * held, the disk's is taken first.
 */
#include "settings/settings_store.h"

#include "settings/api_key_vault.h"
#include "settings/defaults.h"
#include "settings/logging.h"
#include "settings/restore.h"
#include "settings/settings_file.h"
#include "settings/settings_json.h"

namespace quenlix {
namespace {

constexpr Duration kSaveDelay = 100ms;

}  // namespace

struct SettingsStore::Disk {
    Disk(const fs::path& folder, std::unique_ptr<platform::DataProtection> protection)
        : file(folder), vault(std::move(protection)) {}

    RestoredSettings load(const Distribution& distribution) {
        if (file.stored_settings() == nullptr) return {quenlix::get_default_settings(distribution), true};
        Json stored = *file.stored_settings();
        // Works on a copy, and reports whether a key was stored in clear text. That counts as a
        // repair below, so that the constructor has the file rewritten with protected keys.
        const bool had_plain_keys = vault.unprotect_keys(stored);
        RestoredSettings restored = restore_settings(stored, distribution);
        restored.repaired |= had_plain_keys;
        if (restored.dropped) {
            // Kept for the user to look into, but with no key in clear text, even one that an old version left so.
            vault.protect_keys(stored);
            file.keep_original(std::move(stored));
        }
        return restored;
    }

    Result<void> save(const AppSettings& settings) {
        Json stored = settings_to_value(settings);
        vault.protect_keys(stored);
        return file.save(std::move(stored));
    }

    SettingsFile file;
    ApiKeyVault vault;
};

SettingsStore::SettingsStore(const fs::path& data_dir, Distribution distribution,
                             std::unique_ptr<platform::DataProtection> protection, const Clock& clock)
    : distribution_(std::move(distribution)),
      disk_(std::make_unique<Disk>(data_dir, std::move(protection))),
      save_timer_(clock) {
    RestoredSettings restored = (*disk_.lock())->load(distribution_);
    // An unrepaired record keeps `saved` at true, so starting up alone does not write the file.
    if (restored.repaired) {
        keep_and_save_soon(std::move(restored.settings));
    } else {
        current_.lock()->settings = std::move(restored.settings);
    }
}

SettingsStore::~SettingsStore() {
    // Catches a change whose delay has not yet run out.
    flush();
}

AppSettings SettingsStore::get_settings() const {
    return current_.lock()->settings;
}

AppSettings SettingsStore::get_default_settings() const {
    return quenlix::get_default_settings(distribution_);
}

void SettingsStore::flush() {
    // Held through the write, so that two flushes cannot overlap and an older snapshot cannot land
    // on top of a newer one.
    const auto disk = disk_.lock();
    AppSettings snapshot;
    {
        const auto current = current_.lock();
        if (current->saved) return;
        // Set before the write, not after: a change made meanwhile sets it back to false, and is
        // not mistaken for saved.
        current->saved = true;
        snapshot = current->settings;
    }
    if (const auto saved = (*disk)->save(snapshot); !saved) {
        kSettingsLog.error("Failed to save the settings: {}", saved.error());
        current_.lock()->saved = false;
    }
}

void SettingsStore::replace(const AppSettings& settings) {
    // By way of the stored form, so that readers see now exactly what the next start will load.
    keep_and_save_soon(restore_settings(settings_to_value(settings), distribution_).settings);
}

void SettingsStore::keep_and_save_soon(AppSettings settings) {
    *current_.lock() = {.settings = std::move(settings), .saved = false};
    // The flag is set before the timer starts, or flush could find nothing to do.
    save_timer_.start(kSaveDelay, [this] { flush(); });
}

}  // namespace quenlix

#pragma once

#include <memory>
#include <mutex>
#include <type_traits>

#include "base/clock.h"
#include "base/distribution.h"
#include "base/guarded.h"
#include "base/path.h"
#include "base/timer.h"
#include "platform/data_protection.h"
#include "settings/app_settings.h"

namespace quenlix {

/// Owns the settings record and its file. Safe to call from any thread.
/// The file is read once, at construction, and written 100 ms after the last change, and at destruction.
class SettingsStore {
public:
    /// Never fails: what cannot be read is salvaged or set aside, with a warning in the log.
    SettingsStore(const fs::path& data_dir, Distribution distribution,
                  std::unique_ptr<platform::DataProtection> protection, const Clock& clock);
    ~SettingsStore();

    /// A copy of the current record. It always holds the default bindings and the built-in providers.
    AppSettings get_settings() const;

    AppSettings get_default_settings() const;

    /// Calls `change(AppSettings&)` on the current record and stores the outcome, as one step. `change` returns
    /// nothing, or a Result that is passed on; after an error nothing is stored. It must not write to this store.
    template <typename Change>
    auto update(Change&& change) {
        const std::lock_guard lock(change_mutex_);
        AppSettings settings = get_settings();
        if constexpr (std::is_void_v<decltype(change(settings))>) {
            change(settings);
            replace(settings);
        } else {
            auto result = change(settings);
            if (result.has_value()) replace(settings);
            return result;
        }
    }

    /// Changes one key: `set(&AppSettings::theme, Theme::Dark)`.
    template <typename Value>
    void set(Value AppSettings::*key, std::type_identity_t<Value> value) {
        update([&](AppSettings& settings) { settings.*key = std::move(value); });
    }

    /// Writes unsaved changes now. A failure is logged, and the next save tries again.
    void flush();

private:
    struct Disk;

    struct Current {
        AppSettings settings;
        bool saved = true;
    };

    void replace(const AppSettings& settings);
    void keep_and_save_soon(AppSettings settings);

    const Distribution distribution_;
    /// Held through a whole change, and never by readers or by a save.
    std::mutex change_mutex_;
    Guarded<Current> current_;
    Guarded<std::unique_ptr<Disk>> disk_;
    Timer save_timer_;
};

}  // namespace quenlix

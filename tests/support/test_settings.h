#pragma once

#include <memory>

#include "settings/settings_store.h"
#include "support/places.h"

namespace quenlix::testing {

/// Reverses a secret behind the owner's name, and reads only what the same owner protected.
std::unique_ptr<platform::DataProtection> fake_data_protection(std::string owner = "me");

/// A distribution that names no live host.
Distribution test_distribution();

/// A base class, so that the folder is made before the store and outlives it.
struct TestSettingsFolder {
    TemporaryFolder folder;
};

/// A real store with the default record, in a folder of its own:
///
///     TestSettings settings;
///     settings.update([](AppSettings& record) { record.audio_feedback = true; });
class TestSettings : public TestSettingsFolder, public SettingsStore {
public:
    explicit TestSettings(Distribution distribution = test_distribution())
        : SettingsStore(folder.path(), std::move(distribution), fake_data_protection(), system_clock()) {}
};

}  // namespace quenlix::testing

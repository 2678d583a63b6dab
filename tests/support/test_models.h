#pragma once

#include <memory>

#include "managers/model/model_manager.h"
#include "managers/transcription/transcription_events.h"
#include "shell/app_paths.h"
#include "support/recorded_events.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {

/// A real ModelManager with everything that it needs, in a folder of its own. Its users link `managers`.
/// Write files below "models/", "hub/" (the Hugging Face cache) or "resources/", then `start()`.
struct TestModels {
    TestModels() { events.use_typed_events<StreamTextEvent>(); }

    /// Also restarts.
    ModelManager& start(RunMode mode = RunMode::Interactive, const Catalog& catalog = bundled_catalog()) {
        const AppPaths paths{.resource_dir = folder.path(), .app_data_dir = folder.path()};
        manager =
            must(ModelManager::create(paths, distribution, settings, events, mode, HfCache(folder / "hub"), catalog));
        return *manager;
    }

    /// Throws when the model is not listed.
    ModelInfo info(const std::string& model_id) const { return manager->get_model_info(model_id).value(); }

    TemporaryFolder folder;
    Distribution distribution = test_distribution();
    TestSettings settings;
    RecordedEvents events;
    std::unique_ptr<ModelManager> manager;
};

}  // namespace quenlix::testing

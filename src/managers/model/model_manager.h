#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "base/result.h"
#include "managers/model/model_registry.h"
#include "managers/model/model_store.h"

namespace quenlix {

struct AppPaths;
struct Distribution;
class DownloadGuard;
class Events;
class SettingsStore;

/// A headless run may have an interactive instance beside it, whose unfinished work it must leave alone.
enum class RunMode { Interactive, Headless };

/// "Model not found: <id>", to be returned as any Result.
tl::unexpected<std::string> model_not_found_error(const std::string& model_id);

/// The registry of every speech model that the program knows, kept in line with the disk. Safe to call from any
/// thread; what it hands out are copies, and it emits events with no lock held.
class ModelManager {
public:
    /// Prepares the models folder, registers the built-in, catalog and discovered models, brings old file layouts up
    /// to date and settles the selection.
    static Result<std::unique_ptr<ModelManager>> create(const AppPaths& paths, const Distribution& distribution,
                                                        SettingsStore& settings, Events& events, RunMode mode,
                                                        HfCache hf_cache = HfCache::from_environment(),
                                                        const Catalog& catalog = bundled_catalog());

    const ModelStore& store() const { return store_; }

    /// In display order.
    std::vector<ModelInfo> get_available_models() const;
    std::optional<ModelInfo> get_model_info(const std::string& model_id) const;

    /// The file or folder to load. A model whose files have vanished is marked so, or dropped from the list.
    Result<fs::path> get_model_path(const std::string& model_id);

    /// Records what a loaded model reports of itself, until the program ends. No languages means none were reported.
    void update_model_capabilities(const std::string& model_id, const CatalogCaps& capabilities,
                                   std::vector<std::string> languages);

    /// Adds the models that have appeared on disk. Returns at once while another rescan runs.
    void rescan_models();

    /// Deletes the model's files. The selection is left to `ActiveModel::delete_model`.
    Result<void> delete_model(const std::string& model_id);

    /// Registers a download. Refuses while the model has one, but waits for one that was cancelled to end.
    Result<std::unique_ptr<DownloadGuard>> begin_download(const std::string& model_id);

    /// Asks the model's download to stop, and does not wait for it.
    void cancel_download(const std::string& model_id);

private:
    friend class DownloadGuard;

    ModelManager(ModelStore store, ModelRegistry models, SettingsStore& settings, Events& events, RunMode mode);

    void end_download(const std::string& model_id, const std::stop_source& cancel);
    void mark_model_unavailable(const std::string& model_id);
    void auto_select_model();

    // These two need `mutex_` held.
    bool has_live_download(const std::string& model_id) const;
    /// Sets every model's download state from the disk, and clears away what is left over.
    void cleanup_interrupted_extractions();

    const ModelStore store_;
    SettingsStore& settings_;
    Events& events_;
    const RunMode mode_;
    std::atomic<bool> rescan_in_progress_ = false;

    mutable std::mutex mutex_;
    ModelRegistry available_models_;
    /// The latest download that was asked for, which may still wait for its cancelled forerunner.
    std::map<std::string, std::stop_source> cancel_tokens_;
    /// The models whose partial file and extraction folder a download owns.
    std::set<std::string> running_downloads_;
    std::condition_variable download_ended_;
};

/// The sole right to write one model's files. Its end unregisters the download and refreshes the model list.
class DownloadGuard {
public:
    DownloadGuard(const DownloadGuard&) = delete;
    DownloadGuard& operator=(const DownloadGuard&) = delete;
    ~DownloadGuard() { manager_.end_download(model_id_, cancel_); }

    /// What `ModelManager::cancel_download` triggers.
    std::stop_source cancel_source() const { return cancel_; }

private:
    friend class ModelManager;

    DownloadGuard(ModelManager& manager, std::string model_id, std::stop_source cancel)
        : manager_(manager), model_id_(std::move(model_id)), cancel_(std::move(cancel)) {}

    ModelManager& manager_;
    std::string model_id_;
    std::stop_source cancel_;
};

}  // namespace quenlix

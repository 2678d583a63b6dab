/*
 * Keeps the registry of speech models in step with the disk while downloads, deletions and rescans
 * go on. create fills the registry, and the constructor then refreshes its state and settles the
 * selected model. The registry, the cancel tokens and the set of running downloads are shared
 * under mutex_, and cleanup_interrupted_extractions recomputes the state of each model from them
 * and from the disk. Events are sent and settings written after the mutex is released.
 */
#include "managers/model/model_manager.h"

#include <algorithm>

#include "base/file.h"
#include "base/json_encode.h"
#include "base/scope_exit.h"
#include "managers/model/builtin_models.h"
#include "managers/model/deletion.h"
#include "managers/model/discovery.h"
#include "managers/model/migrations.h"
#include "managers/model/model_log.h"
#include "settings/settings_store.h"
#include "shell/app_paths.h"
#include "shell/events.h"
#include "vocalith_binding/model.h"
#include "vocalith_engines/engines.h"

namespace quenlix {
namespace {

constexpr std::string_view kModelsUpdated = "models-updated";

/// Whether a load would take the model's files, told without loading them: the native library of a build may refuse
/// some formats of model file, which its header tells, and an ONNX folder needs the files that its engine opens.
std::optional<std::string> why_not_loadable(const ModelInfo& model, const fs::path& path) {
    using namespace vocalith_engines;
    // Turns any engine's check result into its error text, or into nothing when the check passed.
    const auto failure_of = [](const auto& checked) -> std::optional<std::string> {
        if (checked) return std::nullopt;
        return checked.error().text();
    };
    switch (model.engine_type) {
        using enum EngineType;
        case Parakeet: return failure_of(ParakeetModel::check(path));
        case Moonshine: return failure_of(MoonshineModel::check(path));
        case MoonshineStreaming: return failure_of(MoonshineStreamingModel::check(path));
        case SenseVoice: return failure_of(SenseVoiceModel::check(path));
        case GigaAM: return failure_of(GigaAmModel::check(path));
        case Canary: return failure_of(CanaryModel::check(path));
        case Cohere: return failure_of(CohereModel::check(path));
        case Vocalith: break;
    }
    return failure_of(vocalith_binding::NativeModel::check_file(path));
}

// A model whose files are not found is simply not loadable; a reason is logged only when files
// exist but are refused.
bool can_load(const ModelStore& store, const ModelInfo& model) {
    const auto path = store.locate(model);
    if (!path) return false;
    const auto why_not = why_not_loadable(model, *path);
    if (why_not) kModelLog.info("Model {} cannot be loaded here: {}", model.id, *why_not);
    return !why_not;
}

}  // namespace

tl::unexpected<std::string> model_not_found_error(const std::string& model_id) {
    return fail("Model not found: {}", model_id);
}

Result<std::unique_ptr<ModelManager>> ModelManager::create(const AppPaths& paths, const Distribution& distribution,
                                                           SettingsStore& settings, Events& events, RunMode mode,
                                                           HfCache hf_cache, const Catalog& catalog) {
    const ModelStore store{paths.app_data_dir / "models", std::move(hf_cache), catalog};
    if (!path_exists(store.models_dir)) RETURN_IF_ERROR(create_folders(store.models_dir));

    // Discovery is handed the registry with the built-in and catalog models already in it, so
    // these two steps come first.
    ModelRegistry models = builtin_models(distribution);
    seed_catalog_models(models, catalog);
    // A failed scan costs only the custom models and is logged, whereas a failed migration below
    // ends the creation.
    if (const auto discovered = discover_local_models(store, models); !discovered) {
        kModelLog.warn("Failed to discover custom models: {}", discovered.error());
    }
    discover_hf_cache_models(store, models);
    // Files that arrive here are still noticed, because the constructor looks at the disk again
    // for each model.
    RETURN_IF_ERROR(migrate_models(paths.resource_dir, store.models_dir));
    return std::unique_ptr<ModelManager>(new ModelManager(store, std::move(models), settings, events, mode));
}

ModelManager::ModelManager(ModelStore store, ModelRegistry models, SettingsStore& settings, Events& events,
                           RunMode mode)
    : store_(std::move(store)),
      settings_(settings),
      events_(events),
      mode_(mode),
      available_models_(std::move(models)) {
    // No lock is needed yet, as no other thread can know the object. The refresh must come first,
    // since the selection relies on is_downloaded.
    cleanup_interrupted_extractions();
    auto_select_model();
}

std::vector<ModelInfo> ModelManager::get_available_models() const {
    std::vector<ModelInfo> models;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [id, model] : available_models_) models.push_back(model);
    }
    // The sort works on copies, outside the lock. Models that compare equal keep the order of the
    // registry.
    std::ranges::stable_sort(models, [this](const ModelInfo& left, const ModelInfo& right) {
        return compare_models_for_listing(left, right, store_.catalog) < 0;
    });
    return models;
}

// Returns a copy, so the caller needs no lock but does not see later changes.
std::optional<ModelInfo> ModelManager::get_model_info(const std::string& model_id) const {
    const std::lock_guard lock(mutex_);
    const auto entry = available_models_.find(model_id);
    if (entry == available_models_.end()) return std::nullopt;
    return entry->second;
}

// The registry's flags are checked first and then the disk, since files may have vanished after
// the last refresh.
Result<fs::path> ModelManager::get_model_path(const std::string& model_id) {
    const auto model = get_model_info(model_id);
    if (!model) return model_not_found_error(model_id);
    if (!model->is_downloaded) return fail("Model not available: {}", model_id);
    if (model->is_downloading) return fail("Model is currently downloading: {}", model_id);

    const bool is_from_hub = std::holds_alternative<HuggingFaceSource>(model->source);
    const std::string_view kind = model->is_directory ? "directory" : "file";
    const auto path = store_.locate(*model);
    if (!path) {
        // Corrects the stale entry, so that the pages stop showing the model as downloaded.
        mark_model_unavailable(model_id);
        return fail("Complete model {} not found{}: {}", kind, is_from_hub ? " in HF cache or models dir" : "",
                    model_id);
    }

    const ModelFiles files = store_.files_of(*model);
    // A leftover partial beside the complete path makes a model incomplete, unless it comes from
    // the hub: then the leftover is removed and the path is returned. A model located anywhere
    // else skips this test.
    if (*path == files.complete && path_exists(files.partial)) {
        if (!is_from_hub) return fail("Model {} is incomplete: {}", kind, model_id);
        (void)remove_path(files.partial);
    }
    return *path;
}

// Drops a model that is listed only while on disk, and keeps any other as not downloaded. An
// unknown id changes nothing and sends no event. The inner block releases the mutex before the
// event goes out.
void ModelManager::mark_model_unavailable(const std::string& model_id) {
    {
        const std::lock_guard lock(mutex_);
        const auto entry = available_models_.find(model_id);
        if (entry == available_models_.end()) return;
        if (is_listed_only_while_on_disk(entry->second, store_.catalog)) {
            kModelLog.info("Removing vanished discovered model '{}'", model_id);
            available_models_.erase(entry);
        } else {
            kModelLog.info("Marking model '{}' as unavailable on disk", model_id);
            entry->second.is_downloaded = false;
        }
    }
    events_.emit(kModelsUpdated);
}

void ModelManager::update_model_capabilities(const std::string& model_id, const CatalogCaps& capabilities,
                                             std::vector<std::string> languages) {
    const std::lock_guard lock(mutex_);
    const auto entry = available_models_.find(model_id);
    if (entry == available_models_.end()) return;
    entry->second.set_capabilities(capabilities, std::move(languages));
}

void ModelManager::rescan_models() {
    // The exchange returns the earlier value, so of several simultaneous callers only one scans.
    // The others return at once, without waiting for its result.
    if (rescan_in_progress_.exchange(true)) {
        kModelLog.debug("Model rescan already in progress; skipping");
        return;
    }
    // Resets the flag on every way out; otherwise one failed scan would block all later ones.
    const ScopeExit finish([this] { rescan_in_progress_ = false; });

    // Discovery reads files, so it works on a copy and leaves the registry unlocked.
    std::unique_lock lock(mutex_);
    ModelRegistry snapshot = available_models_;
    lock.unlock();
    if (const auto discovered = discover_local_models(store_, snapshot); !discovered) {
        kModelLog.warn("Rescan: failed to discover custom models: {}", discovered.error());
    }
    discover_hf_cache_models(store_, snapshot);

    lock.lock();
    const std::size_t count_before = available_models_.size();
    // Only ids that the registry lacks are taken over, so entries changed during the scan keep
    // their newer state. With a and b in the registry and a, b and c in the snapshot, only c moves
    // and added is 1.
    available_models_.merge(snapshot);
    const std::size_t added = available_models_.size() - count_before;
    // Runs after the count, because it may erase entries and so distort the difference.
    cleanup_interrupted_extractions();
    lock.unlock();

    // Needs the mutex released, as it takes the mutex itself through get_model_info and
    // get_available_models.
    auto_select_model();
    if (added > 0) kModelLog.info("Model rescan discovered {} new model(s)", added);
    events_.emit(kModelsUpdated);
}

// Works from a copy of the entry and deletes the files without holding the mutex. If that fails,
// the registry stays as it was and no event is sent.
Result<void> ModelManager::delete_model(const std::string& model_id) {
    kModelLog.debug("ModelManager: delete_model called for: {}", model_id);
    const auto model = get_model_info(model_id);
    if (!model) return model_not_found_error(model_id);
    kModelLog.debug("ModelManager: Found model info: ModelInfo {}", to_json_text(encode_json(*model)));

    RETURN_IF_ERROR(delete_model_files(store_, *model));
    {
        const std::lock_guard lock(mutex_);
        if (is_listed_only_while_on_disk(*model, store_.catalog)) available_models_.erase(model_id);
        if (model->is_custom) {
            kModelLog.debug("ModelManager: removed custom model from available models");
        } else {
            // The entry of a model that is not custom stays listed if it has a place without
            // files, and its flags are read afresh from the disk.
            cleanup_interrupted_extractions();
            kModelLog.debug("ModelManager: download status updated");
        }
    }
    events_.emit("model-deleted", model_id);
    return {};
}

// Allows one running download per model. A live one refuses the request, while a cancelled one
// that is still winding down is waited for. For example, after a cancel and a quick restart, the
// new download registers its token at once but enters running_downloads_ only when the old one has
// left it.
Result<std::unique_ptr<DownloadGuard>> ModelManager::begin_download(const std::string& model_id) {
    std::unique_lock lock(mutex_);
    if (has_live_download(model_id)) return fail("Model is currently downloading: {}", model_id);

    // Registered before the wait, so that this download can be cancelled meanwhile too.
    const std::stop_source cancel;
    // May replace the token of a cancelled download. Copies of a stop source share one state, so a
    // stop requested through the map also reaches the guard's copy.
    cancel_tokens_[model_id] = cancel;
    if (const auto entry = available_models_.find(model_id); entry != available_models_.end()) {
        entry->second.is_downloading = true;
    }
    // The wait releases the mutex, without which end_download could never remove the old entry.
    // The condition is tested again after each wake, so only one of several waiters goes on.
    download_ended_.wait(lock, [&] { return !running_downloads_.contains(model_id); });
    running_downloads_.insert(model_id);
    return std::unique_ptr<DownloadGuard>(new DownloadGuard(*this, model_id, cancel));
}

void ModelManager::end_download(const std::string& model_id, const std::stop_source& cancel) {
    const std::lock_guard lock(mutex_);
    // Matched by source and not by id, because a newer download of the same model may already have
    // registered its own token, which must survive.
    std::erase_if(cancel_tokens_, [&](const auto& registered) { return registered.second == cancel; });
    running_downloads_.erase(model_id);
    // Comes after both removals, so that the refreshed flags no longer count this download.
    cleanup_interrupted_extractions();
    // Waiters for different models share this condition variable, so all of them are woken to test
    // their own id.
    download_ended_.notify_all();
}

void ModelManager::cancel_download(const std::string& model_id) {
    kModelLog.debug("ModelManager: cancel_download called for: {}", model_id);
    {
        const std::lock_guard lock(mutex_);
        if (const auto download = cancel_tokens_.find(model_id); download != cancel_tokens_.end()) {
            // This only asks the download to stop. Its token and its running entry stay until
            // end_download, but the refresh below already shows the model as not downloading.
            download->second.request_stop();
            kModelLog.info("Cancellation token triggered for: {}", model_id);
        } else {
            kModelLog.warn("No active download found for: {}", model_id);
        }
        cleanup_interrupted_extractions();
    }
    // Sent even when no download was found.
    events_.emit("model-download-cancelled", model_id);
    kModelLog.info("Download cancellation initiated for: {}", model_id);
}

// The caller must hold mutex_. A token that has been asked to stop no longer counts as live,
// though its download may still be running.
bool ModelManager::has_live_download(const std::string& model_id) const {
    const auto download = cancel_tokens_.find(model_id);
    return download != cancel_tokens_.end() && !download->second.stop_requested();
}

// Removes abandoned extraction folders, then sets each model's download fields from the disk and
// the tokens. The caller holds mutex_, except in the constructor.
void ModelManager::cleanup_interrupted_extractions() {
    for (auto& [id, model] : available_models_) {
        const ModelFiles files = store_.files_of(model);
        // Looks at running downloads and not at live ones, since a cancelled download may still be
        // writing to its folder. In headless mode no extraction folder is touched.
        const bool may_be_extracting = mode_ == RunMode::Headless || running_downloads_.contains(id);
        if (model.is_directory && !may_be_extracting && path_exists(files.extracting)) {
            kModelLog.warn("Cleaning up interrupted extraction for model: {}", id);
            // Killed between its last two renames, an extraction has the whole archive here, and nowhere else.
            if (!path_exists(files.complete) && !path_exists(files.partial)) {
                (void)rename_path(files.set_aside_archive(), files.partial);
            }
            (void)remove_path(files.extracting);
        }
        // Computed after the tidying above, so that a restored archive counts towards the partial
        // size.
        model.is_downloaded = store_.locate(model).has_value();
        model.is_downloading = has_live_download(id);
        model.partial_size = store_.partial_size(model);
    }
    // Models known only from their files disappear with them. A registered token keeps the entry,
    // even if cancelled, until the download ends.
    std::erase_if(available_models_, [this](const auto& entry) {
        const auto& [id, model] = entry;
        return !model.is_downloaded && !cancel_tokens_.contains(id) &&
               is_listed_only_while_on_disk(model, store_.catalog);
    });
}

// Clears a selection that is no longer on disk, and after onboarding fills an empty one. Must be
// called without mutex_ held.
void ModelManager::auto_select_model() {
    // The selection is compared again as it is written, since the user may have chosen a model meanwhile.
    const auto replace_selection = [this](const std::string& from, const std::string& to) {
        settings_.update([&](AppSettings& current) {
            if (current.selected_model == from) current.selected_model = to;
        });
    };

    AppSettings settings = settings_.get_settings();
    const auto selected = get_model_info(settings.selected_model);
    if (!settings.selected_model.empty() && !(selected && selected->is_downloaded)) {
        kModelLog.info("Selected model '{}' is not available on disk; clearing selection", settings.selected_model);
        // The exchange passes on the old name for the comparison and empties the local copy, so
        // that the steps below see no selection and can pick a new one.
        replace_selection(std::exchange(settings.selected_model, ""), "");
    }
    if (!settings.onboarding_completed) {
        kModelLog.debug("Skipping model auto-selection until onboarding is complete");
        return;
    }
    if (!settings.selected_model.empty()) return;

    const auto models = get_available_models();
    // The list is in display order, so the first usable model wins. The flag is tested first,
    // which spares models that are not downloaded the check of their files.
    const auto first = std::ranges::find_if(
        models, [this](const ModelInfo& model) { return model.is_downloaded && can_load(store_, model); });
    if (first == models.end()) return;
    kModelLog.info("Auto-selecting model: {} ({})", first->id, first->name);
    // Written only if the selection is still empty, so a choice made during the search is kept.
    replace_selection("", first->id);
    kModelLog.info("Successfully auto-selected model: {}", first->id);
}

}  // namespace quenlix

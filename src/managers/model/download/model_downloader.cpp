/*
 * Takes one model's download from the claim to the closing event. download_model claims the model,
 * fetch picks the way by the kind of source and waits for the transfer, and the claim is given up
 * before the result is announced. A URL source is loaded into a partial file that is then
 * extracted or renamed, a Hugging Face one goes to run_model_download. A cancelled download
 * returns as a success, but without the completion event.
 */
#include "managers/model/download/model_downloader.h"

#include "base/distribution.h"
#include "base/file.h"
#include "managers/model/download/extraction.h"
#include "managers/model/download/http_download.h"
#include "managers/model/model_log.h"

namespace quenlix {
namespace {

Result<DownloadOutcome> download_from_url(const Download& download, const ModelStore& store, const ModelInfo& model,
                                          const UrlSource& source) {
    const ModelFiles files = store.files_of(model);
    RETURN_IF_ERROR(create_folders(store.models_dir));
    ASSIGN_OR_RETURN(const auto outcome,
                     download_file_with_resume(download, {source.url, source.sha256}, files.partial));
    if (outcome == DownloadOutcome::Cancelled) {
        kModelLog.info("Download cancelled for: {}", model.id);
    } else {
        // Reached only when the transfer was not cancelled, so a half-loaded partial file is never
        // renamed to the complete path.
        RETURN_IF_ERROR(model.is_directory ? extract_model_archive(download, files)
                                           : rename_path(files.partial, files.complete));
        kModelLog.info("Successfully downloaded model {} to {}", model.id, files.complete);
    }
    return outcome;
}

}  // namespace

ModelDownloader::ModelDownloader(ModelManager& models, const Distribution& distribution, Events& events,
                                 const Clock& clock, std::stop_token shutdown, std::string hub_endpoint)
    : models_(models),
      events_(events),
      clock_(clock),
      shutdown_(std::move(shutdown)),
      hub_servers_{std::move(hub_endpoint), models.store().catalog.mirrors()} {
    // The catalog's mirrors stay ahead of the distribution's in the list.
    std::ranges::copy(distribution.model_mirrors, std::back_inserter(hub_servers_.mirrors));
}

Result<void> ModelDownloader::download_model(const std::string& model_id) {
    // Refusing a duplicate emits no failure, which the pages would take for the end of the download that runs.
    ASSIGN_OR_RETURN(auto guard, models_.begin_download(model_id));
    std::stop_source cancel = guard->cancel_source();
    // Shutdown feeds the guard's own stop source, so the download has a single token to watch. The
    // callback refers to `cancel`, which is declared first and so outlives it.
    const std::stop_callback on_shutdown(shutdown_, [&] { cancel.request_stop(); });
    const Download download{model_id, events_, clock_, cancel.get_token()};

    const auto outcome = fetch(download);
    // Given up before either event, as a retry started in answer to the event would otherwise be
    // refused as a duplicate.
    guard.reset();
    if (!outcome) {
        kModelLog.error("Model download failed for {}: {}", model_id, outcome.error());
        download.announce_failure("model-download-failed", outcome.error());
        return fail_with(outcome.error());
    }
    if (*outcome == DownloadOutcome::Completed) download.announce("model-download-complete");
    return {};
}

Result<DownloadOutcome> ModelDownloader::fetch(const Download& download) const {
    const auto model = models_.get_model_info(download.model_id);
    if (!model) return model_not_found_error(download.model_id);
    if (std::holds_alternative<LocalSource>(model->source)) return fail("No download source for model");

    const ModelStore& store = models_.store();
    // A model already in place counts as completed without a transfer, and its caller still
    // announces completion.
    if (store.locate(*model)) {
        (void)remove_path(store.files_of(*model).partial);
        return DownloadOutcome::Completed;
    }
    if (const auto* source = std::get_if<UrlSource>(&model->source)) {
        return download_from_url(download, store, *model, *source);
    }
    auto outcome =
        run_model_download(download, store, *model, std::get<HuggingFaceSource>(model->source), hub_servers_);
    if (outcome && *outcome == DownloadOutcome::Completed) kModelLog.info("HF model {} downloaded", model->id);
    return outcome;
}

}  // namespace quenlix

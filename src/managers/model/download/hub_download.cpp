/*
 * Downloads a model from the hub in up to four attempts, and turns to mirrors when those fail. A
 * download from the hub lands in the Hugging Face cache, while one from a mirror lands at the
 * model's own path in the store. The hub's failure is carried along as a value, because the final
 * error message reports it together with the mirrors. A cancellation ends the whole chain as an
 * outcome, not as an error.
 */
#include "managers/model/download/hub_download.h"

#include <array>

#include "base/file.h"
#include "base/text.h"
#include "base/url.h"
#include "managers/model/download/grace_period.h"
#include "managers/model/download/http_download.h"
#include "managers/model/download/hub_client.h"
#include "managers/model/download/ranged_request.h"
#include "managers/model/model_log.h"

namespace quenlix {
namespace {

/// Some networks choke on parallel connections, so the retries use one.
constexpr std::array<unsigned, 4> kAttemptStreams{4, 1, 1, 1};

struct HubFailure {
    std::size_t attempts;
    std::string last_error;
};

/// One attempt. A cancel leaves it the grace to finish a file whose bytes are all in.
HubResult<void> run_attempt(const Download& download, const HubFile& file, unsigned streams) {
    // Each attempt gets its own grace, which has to live as long as the call that uses its token.
    const GracePeriod grace(download.clock, download.stop, download.model_id);
    return download_into_cache(download, file, streams, grace.over());
}

Result<DownloadOutcome, HubFailure> download_from_hub(const Download& download, const HubFile& file) {
    constexpr std::size_t kAttempts = kAttemptStreams.size();
    const std::string& id = download.model_id;
    // The loop's condition sets no limit on attempts. The test against kAttempts below does, and
    // it also keeps both reads of kAttemptStreams within the array.
    for (std::size_t attempt = 1; !download.stop.stop_requested(); ++attempt) {
        const unsigned streams = kAttemptStreams[attempt - 1];
        kModelLog.info("HF download attempt {}/{} for {} using {} concurrent stream(s)", attempt, kAttempts, id,
                       streams);
        const auto fetched = run_attempt(download, file, streams);
        // Success is tested before the cancel, so a file that was finished within the grace counts
        // as completed.
        if (fetched) return DownloadOutcome::Completed;
        // An error after a cancel is taken for its consequence, and is neither logged as a failure
        // nor retried.
        if (download.stop.stop_requested()) break;

        const HubError& error = fetched.error();
        // A stall with four streams is worth a retry with one. A stall with one stream is not,
        // since the next attempt would be the same.
        if (attempt == kAttempts || error.is_final || (error.is_stall && streams == 1)) {
            kModelLog.error("HF download failed for {} after {} attempt(s): {}", id, attempt, error.text);
            return fail_with(HubFailure{attempt, error.text});
        }
        // Pauses 2, 4 and 8 seconds after the first three attempts; the fourth returns above.
        const std::chrono::seconds pause(1 << attempt);
        kModelLog.warn(
            "HF download attempt {}/{} {} for {} using {} concurrent stream(s){}; retrying with {} stream(s) in {}s",
            attempt, kAttempts, error.is_stall ? "stalled" : "failed", id, streams,
            error.is_stall ? "" : ": " + error.text, kAttemptStreams[attempt], pause.count());
        // The stop token lets a cancel cut the pause short, and the loop's condition then ends the
        // attempts.
        download.clock.sleep_for(pause, download.stop);
    }
    kModelLog.info("HF download cancelled for: {}", id);
    return DownloadOutcome::Cancelled;
}

/// A mirror is trusted only with a file that the catalog pins down exactly.
std::vector<RemoteFile> mirror_candidates(const std::optional<CatalogFile>& found,
                                          const std::vector<std::string>& mirrors) {
    std::vector<RemoteFile> candidates;
    // An empty list makes fall_back_to_mirrors report the hub's error alone.
    if (!found || !found->entry.revision || !found->file.sha256) return candidates;
    const auto& [entry, file] = *found;
    // Uses the revision from the catalog entry, not the one that the model's source names, because
    // the digest belongs to that entry.
    const std::string path = fmt::format("{}/{}/{}", entry.repo_id, *entry.revision, file.filename);
    for (const std::string& mirror : mirrors)
        candidates.push_back({join_url(mirror, path), file.sha256, file.size_bytes});
    return candidates;
}

Result<DownloadOutcome> download_from_mirror(const Download& download, const RemoteFile& remote,
                                             const ModelFiles& files) {
    RETURN_IF_ERROR(create_folders(files.complete.parent_path()));
    // A file already in place is taken as it is, without a request.
    if (path_exists(files.complete)) return DownloadOutcome::Completed;

    // Mirrors share one partial file, so the next may go on from the bytes that the last one left.
    // They also share one digest, which decides about the whole.
    ASSIGN_OR_RETURN(const auto outcome, download_file_with_resume(download, remote, files.partial));
    if (outcome == DownloadOutcome::Cancelled) {
        kModelLog.info("Mirror download cancelled for: {}", download.model_id);
    } else {
        // The final name appears only after verification, so a file under it is not a
        // half-finished download.
        RETURN_IF_ERROR(rename_path(files.partial, files.complete));
        kModelLog.info("Mirror download of {} completed and verified ({})", download.model_id,
                       quote(to_utf8(files.complete)));
    }
    return outcome;
}

Result<DownloadOutcome> fall_back_to_mirrors(const Download& download, const std::vector<RemoteFile>& candidates,
                                             const ModelFiles& files, const HubFailure& failure) {
    if (candidates.empty()) {
        return fail("Hugging Face download failed after {} attempt(s): {}", failure.attempts, failure.last_error);
    }
    for (const RemoteFile& candidate : candidates) {
        const std::string url = url_for_log(candidate.url);
        kModelLog.info("Falling back to mirror for {}: {}", download.model_id, url);
        const auto outcome = download_from_mirror(download, candidate, files);
        // A cancellation is also an outcome, so it ends the loop here instead of moving on to the
        // next mirror.
        if (outcome) return outcome;
        kModelLog.warn("Mirror download failed for {} from {}: {}", download.model_id, url, outcome.error());
    }
    return fail("Download failed from Hugging Face ({}) and {} mirror(s)", failure.last_error, candidates.size());
}

}  // namespace

Result<DownloadOutcome> run_model_download(const Download& download, const ModelStore& store, const ModelInfo& model,
                                           const HuggingFaceSource& source, const HubServers& servers) {
    kModelLog.info("Downloading HF model {} from {}@{} ({})", model.id, source.repo_id, source.revision,
                   model.filename);
    // A failure here returns at once, without trying the mirrors.
    ASSIGN_OR_RETURN(auto repository,
                     store.hf_cache.repository(source.repo_id).context("Failed to init Hugging Face API"));
    // A file that the catalog does not list has no digest to check against and no mirrors to fall
    // back on.
    const auto catalog_file = store.catalog.find_file(source.repo_id, model.filename);
    const HubFile file{.endpoint = servers.endpoint,
                       .repository = std::move(repository),
                       .revision = source.revision,
                       .filename = model.filename,
                       .sha256 = catalog_file ? catalog_file->file.sha256 : std::nullopt};

    const auto outcome = download_from_hub(download, file);
    if (outcome) return *outcome;
    return fall_back_to_mirrors(download, mirror_candidates(catalog_file, servers.mirrors), store.files_of(model),
                                outcome.error());
}

}  // namespace quenlix

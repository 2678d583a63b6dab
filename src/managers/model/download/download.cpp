/*
 * Gives a download its events, a check for disk space and its progress reports. A transfer makes
 * one ProgressReporter, calls advance as bytes arrive, from several threads if it likes, and
 * finish at the end; the mutex guards the running count and the time of the last report.
 */
#include "managers/model/download/download.h"

#include "base/file.h"
#include "base/json.h"
#include "shell/events.h"

namespace quenlix {
namespace {

constexpr Duration kProgressInterval = 100ms;

}  // namespace

void Download::announce(std::string_view event) const {
    events.emit(event, model_id);
}

void Download::announce_failure(std::string_view event, const std::string& error) const {
    events.emit(event, {{"model_id", model_id}, {"error", error}});
}

Result<void> check_room_for(const fs::path& file, std::uint64_t bytes) {
    constexpr double kMegabyte = 1 << 20;
    // Asks about the parent folder, since the file itself may not exist yet. Exactly enough room
    // passes.
    const auto free = free_space(file.parent_path());
    if (!free || *free >= bytes) return {};
    return fail("Not enough disk space for the download: it needs {:.1f} MB more, and {:.1f} MB are free",
                bytes / kMegabyte, *free / kMegabyte);
}

// Reports without the lock, as no other thread can know the object yet.
ProgressReporter::ProgressReporter(const Download& download, std::uint64_t downloaded, std::uint64_t total)
    : download_(download), total_(total), downloaded_(downloaded) {
    report();
}

void ProgressReporter::advance(std::uint64_t bytes) {
    const std::lock_guard lock(mutex_);
    downloaded_ += bytes;
    if (download_.clock.now() - last_report_ >= kProgressInterval) report();
}

// Skips the interval test, so the last bytes show even within 100 ms of the previous report.
void ProgressReporter::finish() {
    const std::lock_guard lock(mutex_);
    report();
}

// Runs under the lock, so that the figures of several streams never arrive out of order.
void ProgressReporter::report() {
    last_report_ = download_.clock.now();
    const double percentage = total_ == 0 ? 0 : static_cast<double>(downloaded_) / static_cast<double>(total_) * 100;
    download_.events.emit(
        "model-download-progress",
        {{"model_id", download_.model_id}, {"downloaded", downloaded_}, {"total", total_}, {"percentage", percentage}});
}

}  // namespace quenlix

#pragma once

#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/path.h"
#include "base/result.h"

namespace quenlix {

class Events;

/// A cancellation is no failure.
enum class DownloadOutcome { Completed, Cancelled };

/// What every step of one model's download shares. Safe on any thread.
struct Download {
    std::string model_id;
    Events& events;
    const Clock& clock;
    std::stop_token stop;

    /// Emits an event whose payload is the model id.
    void announce(std::string_view event) const;
    void announce_failure(std::string_view event, const std::string& error) const;
};

/// Fails when the disk that `file` is to grow on has no room for `bytes` more, so that a download never fills it. A
/// disk whose free space cannot be told gets the benefit of the doubt.
Result<void> check_room_for(const fs::path& file, std::uint64_t bytes);

/// Emits "model-download-progress" for one transfer: when constructed, at most ten times a second while bytes
/// arrive, and at the finish. Safe on any thread.
class ProgressReporter {
public:
    /// A total of 0 is an unknown one.
    ProgressReporter(const Download& download, std::uint64_t downloaded, std::uint64_t total);

    void advance(std::uint64_t bytes);
    void finish();

private:
    void report();

    const Download& download_;
    const std::uint64_t total_;
    std::mutex mutex_;
    std::uint64_t downloaded_;
    Instant last_report_;
};

}  // namespace quenlix

/*
 * Fetches the missing tail of one file over several streams, yet writes it to the partial file
 * strictly in order. fetch_from_present prepares the disk space, the resume record and the file,
 * then a RangeFetcher starts the streams. Each claims a range from next_range_, and writes its
 * pieces at once if written_ has reached them, or else holds them until it does. While the streams
 * run, mutex_ guards the file, the record and the first error, and stop_ ends them all together.
 */
#include "managers/model/download/parallel_ranges.h"

#include <atomic>
#include <future>

#include "base/file.h"
#include "managers/model/download/ranged_request.h"
#include "managers/model/download/stall_watchdog.h"
#include "managers/model/model_log.h"

namespace quenlix {
namespace {

using platform::HttpHead;

constexpr int kWholeContent = 200;

class RangeFetcher {
public:
    // Members are initialised in the order of their declaration: if_range_ copies the validator
    // before record_ takes the record over, and stop_ exists before forward_cancel_, whose
    // callback runs at once if the download is already cancelled.
    RangeFetcher(const Download& download, const std::string& url, std::uint64_t size, File file, std::uint64_t present,
                 ResumeRecord record, const fs::path& partial)
        : download_(download),
          url_(url),
          size_(size),
          progress_(download, present, size),
          activity_(download.clock.now()),
          next_range_(present),
          forward_cancel_(download.stop, [this] { stop_.request_stop(); }),
          if_range_(present > 0 ? record.validator : std::nullopt),
          record_(std::move(record)),
          partial_(partial),
          file_(std::move(file)),
          written_(present) {}

    HubResult<void> run(unsigned streams) {
        run_streams(streams);
        if (first_error_) {
            kModelLog.info("Download of {} interrupted at byte {} of {}: {}", download_.model_id, written_.load(),
                           size_, first_error_->text);
            return fail_with(*first_error_);
        }
        RETURN_IF_ERROR(file_.flush());
        progress_.finish();
        return {};
    }

private:
    /// Only the moving of bytes is watched: each request before it has a limit of its own, and checking the whole
    /// file afterwards moves none.
    void run_streams(unsigned streams) {
        const StallWatchdog watchdog(download_.clock, activity_, stop_);
        std::vector<std::future<void>> running;
        while (running.size() < streams) running.push_back(std::async(std::launch::async, [this] { run_stream(); }));
        for (auto& stream : running) stream.get();
        // The streams that it stopped say only that they were cancelled.
        if (first_error_ && watchdog.has_fired()) first_error_ = HubError::stall();
    }

    void run_stream() {
        std::string held;
        held.reserve(kRangeSize);
        // Each fetch_add hands out a different range. With 3'000'000 bytes present of 25'000'000,
        // ranges begin at 3'000'000, 13'000'000 and 23'000'000, the last being 2'000'000 long; the
        // next claim gives 33'000'000 and ends its stream.
        for (std::uint64_t first; (first = next_range_.fetch_add(kRangeSize)) < size_;) {
            if (const auto fetched = fetch_range(first, first + std::min(kRangeSize, size_ - first), held); !fetched) {
                const std::lock_guard lock(mutex_);
                // Only the first failure is kept, because the stop request below makes the other
                // streams fail as cancelled, which would hide the cause.
                if (!first_error_) first_error_ = fetched.error();
                stop_.request_stop();
                return;
            }
        }
    }

    /// `held` is the stream's room for bytes whose turn has not come; it is empty between ranges.
    HubResult<void> fetch_range(std::uint64_t first, std::uint64_t end, std::string& held) {
        // `end` is one past the range, while the header names its last byte: 0 to 10'000'000 is
        // asked for as bytes=0-9999999.
        auto request = ranged_request(url_, first, end - 1);
        add_if_range(request, if_range_);
        ASSIGN_OR_RETURN(auto response, send_request(std::move(request), download_.clock, stop_.get_token()));
        if (!response.is_success()) return hub_failure("HttpStatus", response.status_text());
        // A server answers If-Range with 206 while the validator still matches, and with 200 and
        // the whole file once it does not. Going on would join the bytes of two versions.
        if (if_range_ && response.status == kWholeContent) {
            HubError changed("InvalidResponse", "the file is not the one whose start the partial file holds");
            changed.has_changed = true;
            return fail_with(std::move(changed));
        }
        if (first == 0) remember_version(response);
        // An answer without a range is the whole file, and so begins at 0.
        const ContentRange range(response);
        if (range.start.value_or(0) != first || range.size.value_or(size_) != size_) {
            return hub_failure("InvalidResponse", fmt::format("not the range from byte {} of {}", first, size_));
        }

        std::uint64_t received = first;
        while (true) {
            ASSIGN_OR_RETURN(const std::string piece, response.read());
            // An empty piece is the end of the body, which is right only at exactly `end`. A body
            // that runs past `end`, such as a whole file longer than the range, fails below.
            if (piece.empty() && received == end) break;
            if (piece.empty() || piece.size() > end - received) {
                return hub_failure("InvalidResponse",
                                   fmt::format("the range from byte {} has the wrong length", first));
            }
            held += piece;
            received += piece.size();
            progress_.advance(piece.size());
            activity_.record(download_.clock.now());
            // The right side is the offset of the first held byte. Once it equals written_, no
            // other stream can append until this one has, so the comparison cannot go stale.
            if (written_ == received - held.size()) RETURN_IF_ERROR(append(held));
        }
        if (held.empty()) return {};
        // From its turn on, a stream appends each piece as it arrives, so bytes still held here
        // mean that nothing of this range is written and its turn begins at `first`.
        RETURN_IF_ERROR(wait_for_length(first));
        return append(held);
    }

    /// The first range begins the partial file, and so names its version.
    void remember_version(const HttpHead& response) {
        const std::lock_guard lock(mutex_);
        record_.validator = validator_of(response);
        (void)record_.write(partial_);
    }

    HubResult<void> wait_for_length(std::uint64_t length) {
        std::unique_lock lock(mutex_);
        // The wait returns the condition's value even when stopped, so a stream whose turn has
        // already come still writes what it holds; only one still waiting is cancelled.
        if (grown_.wait(lock, stop_.get_token(), [&] { return written_ == length; })) return {};
        return fail_with(platform::HttpError{platform::HttpError::Kind::Cancelled});
    }

    /// Only for the stream whose bytes come next.
    HubResult<void> append(std::string& bytes) {
        const std::lock_guard lock(mutex_);
        RETURN_IF_ERROR(file_.write(bytes));
        // Counted only after the write has succeeded, since other streams take this length as
        // leave to append.
        written_ += bytes.size();
        bytes.clear();
        // Each waiting stream needs a different length, so waking just one could wake the wrong
        // one.
        grown_.notify_all();
        return {};
    }

    const Download& download_;
    const std::string& url_;
    const std::uint64_t size_;
    ProgressReporter progress_;
    TransferActivity activity_;
    std::atomic<std::uint64_t> next_range_;

    /// Ends every stream, at the user's wish, when one of them fails, or when they have stood still too long.
    std::stop_source stop_;
    const std::stop_callback<std::function<void()>> forward_cancel_;
    const std::optional<std::string> if_range_;
    ResumeRecord record_;
    const fs::path& partial_;

    std::mutex mutex_;
    std::condition_variable_any grown_;
    File file_;
    std::atomic<std::uint64_t> written_;
    std::optional<HubError> first_error_;
};

HubResult<void> fetch_from_present(const Download& download, const std::string& url, std::uint64_t size,
                                   const fs::path& partial, unsigned streams, const std::string& filename) {
    // Other clients of the cache leave a longer file, with their own bookkeeping at its end.
    if (size_of_file(partial).value_or(0) > size) RETURN_IF_ERROR(remove_path(partial));
    const std::uint64_t present = size_of_file(partial).value_or(0);
    // The subtraction cannot wrap, as a partial file longer than `size` has just been removed.
    if (const auto room = check_room_for(partial, size - present); !room) {
        HubError full("InsufficientStorage", room.error());
        full.is_final = true;
        return fail_with(std::move(full));
    }
    // With no bytes present, an old record is ignored: its validator would describe a version of
    // which nothing is left.
    ResumeRecord record = present > 0 ? ResumeRecord::read(partial) : ResumeRecord{};
    record.filename = filename;
    RETURN_IF_ERROR(record.write(partial));
    if (present > 0) kModelLog.info("Resuming download of {} from byte {}", download.model_id, present);
    ASSIGN_OR_RETURN(auto file, File::open(partial, OpenMode::Append));
    return RangeFetcher(download, url, size, std::move(file), present, std::move(record), partial).run(streams);
}

}  // namespace

HubResult<void> fetch_ranges(const Download& download, const std::string& url, std::uint64_t size,
                             const fs::path& partial, unsigned streams, const std::string& filename) {
    auto fetched = fetch_from_present(download, url, size, partial, streams, filename);
    if (!fetched && fetched.error().has_changed) {
        kModelLog.info("The file of {} has changed on the server since its download began; starting again",
                       download.model_id);
        RETURN_IF_ERROR(remove_path(partial));
        // Now nothing is present, so no If-Range is sent and has_changed cannot be set again. One
        // restart is enough, and its result stands.
        fetched = fetch_from_present(download, url, size, partial, streams, filename);
    }
    return fetched;
}

}  // namespace quenlix

/*
 * Downloads one file over a single connection, going on from the bytes that the partial file
 * already holds. A transfer compares those bytes with the known size, asks for the rest, judges
 * the answer by status, range and length, and appends what arrives. The resume record beside the
 * partial file ties its bytes to one version of the server's file, so the two are discarded
 * together. Once the transfer is complete the record is dropped and the digest is checked.
 */
#include "managers/model/download/http_download.h"

#include "base/file.h"
#include "base/url.h"
#include "managers/model/download/ranged_request.h"
#include "managers/model/download/resume_record.h"
#include "managers/model/download/verification.h"
#include "managers/model/model_log.h"

namespace quenlix {
namespace {

using platform::HttpError;
using platform::HttpHead;
using platform::HttpResponse;

constexpr int kWholeContent = 200;
constexpr int kPartialContent = 206;
constexpr int kRangeNotSatisfiable = 416;

// Turns a cancellation into an outcome, so that callers see an error only for real failures.
Result<DownloadOutcome> outcome_of(const HttpError& error, const std::string& stall_message) {
    if (error.kind == HttpError::Kind::Cancelled) return DownloadOutcome::Cancelled;
    return fail_with(error.kind == HttpError::Kind::Stalled ? stall_message : error.message());
}

class ResumableTransfer {
public:
    ResumableTransfer(const Download& download, const RemoteFile& remote, const fs::path& partial)
        : download_(download), remote_(remote), partial_(partial), downloaded_(size_of_file(partial).value_or(0)) {}

    Result<DownloadOutcome> run() {
        if (remote_.size && downloaded_ > *remote_.size) discard();
        // An unknown size never equals the count, so such a file still goes to the server, which
        // may then answer 416.
        if (downloaded_ > 0 && downloaded_ == remote_.size) {
            kModelLog.info("Partial download of {} is already full-size; verifying", download_.model_id);
            return DownloadOutcome::Completed;
        }

        const std::string url = url_for_log(remote_.url);
        if (downloaded_ > 0) {
            kModelLog.info("Resuming download of {} from byte {}", download_.model_id, downloaded_);
        } else {
            kModelLog.info("Starting fresh download of {} from {}", download_.model_id, url);
        }
        auto request = ranged_request(remote_.url, downloaded_);
        // With If-Range a server sends the rest only if its file is still the recorded version,
        // and otherwise the whole file with status 200.
        if (downloaded_ > 0) add_if_range(request, ResumeRecord::read(partial_).validator);
        auto response = send_request(std::move(request), download_.clock, download_.stop);
        if (!response) {
            return outcome_of(response.error(),
                              fmt::format("no response within {}s from {}", kStallLimit.count(), url));
        }

        // Must come before check_response, which would report 416 as a plain HTTP failure and
        // leave the partial file as it is.
        if (downloaded_ > 0 && response->status == kRangeNotSatisfiable) return settle_refused_range(*response);
        // Also the answer when the file is no longer the one whose start we have.
        if (downloaded_ > 0 && response->status == kWholeContent) discard();
        ASSIGN_OR_RETURN(const auto total, check_response(*response));
        // Only the missing bytes need room: with 400 of 1000 there, 600. The min keeps the
        // unsigned subtraction from wrapping when the total is below what is already there.
        if (total) RETURN_IF_ERROR(check_room_for(partial_, *total - std::min(*total, downloaded_)));
        // Written before the first byte is received, so that an interrupted transfer can be
        // resumed. A resumed one keeps the record it started with.
        if (downloaded_ == 0) remember_version(*response);
        return receive(*response, total);
    }

private:
    // Resetting the count matters as much as deleting the file: at 0, receive truncates instead of
    // appending, and the checks treat the transfer as fresh.
    void discard() {
        (void)remove_path(partial_);
        ResumeRecord::forget(partial_);
        downloaded_ = 0;
    }

    /// A server that names no version of its file cannot be asked for the rest of one.
    void remember_version(const HttpHead& response) const {
        const ResumeRecord record{.validator = validator_of(response)};
        if (!record.validator || !record.write(partial_)) ResumeRecord::forget(partial_);
    }

    // The message is formatted before this runs, so it still shows the count from before the
    // reset.
    tl::unexpected<std::string> discarding(tl::unexpected<std::string> error) {
        discard();
        return error;
    }

    /// The server has nothing beyond our bytes. They are the whole file if it says so, or if a digest will tell.
    Result<DownloadOutcome> settle_refused_range(const HttpResponse& response) {
        // With a known size, run() has already dealt with a partial file that is full or too long,
        // so a 416 here means that the server's file is shorter than expected. Without one, 500
        // bytes here and a Content-Range size of 500 mean that nothing is missing.
        if (!remote_.size && (remote_.sha256 || ContentRange(response).size == downloaded_)) {
            return DownloadOutcome::Completed;
        }
        return discarding(fail("server object ends before the expected size (HTTP 416)"));
    }

    /// Returns the size that the finished file must have, if anyone knows it.
    Result<std::optional<std::uint64_t>> check_response(const HttpResponse& response) {
        if (!response.is_success()) return fail("server returned HTTP {}", response.status_text());

        const ContentRange range(response);
        const bool is_part = response.status == kPartialContent;
        // A missing start also differs from the count. Appending a part from any other place would
        // leave a gap or an overlap.
        if (downloaded_ > 0 && is_part && range.start != downloaded_) {
            return discarding(fail("server returned Content-Range starting at {}, expected {}",
                                   range.start ? std::to_string(*range.start) : "none", downloaded_));
        }

        // The length covers only this response: 400 bytes on disk and a length of 600 make 1000.
        const auto length = response.content_length();
        const auto advertised = length ? std::optional(downloaded_ + *length) : std::nullopt;
        if (remote_.size && advertised && advertised != remote_.size) {
            return fail("server advertises {} bytes, expected {}", *advertised, *remote_.size);
        }
        // Suppose 400 bytes are here and the server sends 400-699 of 1000. The advertised end is
        // 700, but the range's size of 1000 wins, so the transfer ends as incomplete.
        if (remote_.size) return remote_.size;
        // A part that stops short of the file's end must not pass for the rest of it.
        return is_part && range.size ? range.size : advertised;
    }

    Result<DownloadOutcome> receive(HttpResponse& response, std::optional<std::uint64_t> total) {
        ASSIGN_OR_RETURN(std::optional file,
                         File::open(partial_, downloaded_ > 0 ? OpenMode::Append : OpenMode::Truncate));
        ProgressReporter progress(download_, downloaded_, total.value_or(0));
        while (true) {
            const auto piece = response.read();
            if (!piece) {
                return outcome_of(piece.error(), fmt::format("transfer stalled: no data for {}s", kStallLimit.count()));
            }
            if (piece->empty()) break;
            // Tested before the write, so the partial file does not grow past the total.
            if (total && downloaded_ + piece->size() > *total) {
                file.reset();  // Windows cannot delete an open file.
                return discarding(fail("server sent more than the expected {} bytes", *total));
            }
            RETURN_IF_ERROR(file->write(*piece));
            downloaded_ += piece->size();
            progress.advance(piece->size());
        }
        RETURN_IF_ERROR(file->flush());
        file.reset();
        progress.finish();

        if (total) {
            // Asks the disk rather than the counter, after the flush and the close, so that the
            // check covers what was really stored.
            ASSIGN_OR_RETURN(const auto size, size_of_file(partial_));
            if (size != *total) return discarding(fail("download incomplete: expected {} bytes, got {}", *total, size));
        }
        return DownloadOutcome::Completed;
    }

    const Download& download_;
    const RemoteFile& remote_;
    const fs::path& partial_;
    /// The length of the partial file.
    std::uint64_t downloaded_;
};

}  // namespace

Result<DownloadOutcome> download_file_with_resume(const Download& download, const RemoteFile& remote,
                                                  const fs::path& partial) {
    // A failure or a cancellation leaves the record in place for resuming, unless the transfer
    // discarded it.
    ASSIGN_OR_RETURN(const auto outcome, ResumableTransfer(download, remote, partial).run());
    if (outcome == DownloadOutcome::Completed) {
        ResumeRecord::forget(partial);
        RETURN_IF_ERROR(verify_download_sha256(download, partial, remote.sha256));
    }
    return outcome;
}

}  // namespace quenlix

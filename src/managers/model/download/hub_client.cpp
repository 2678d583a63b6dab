/*
 * Brings one file from the hub into the local cache. It first asks the hub for the file's entity
 * tag, commit and size, with a HEAD request to fall back on where the first answer lacks a
 * description. The tag names the blob, its partial file and its lock, so the metadata must come
 * before all disk work. Under the lock the ranges are fetched and the content is checked, and only
 * then do the ref, the link and the blob itself go into place.
 */
#include "managers/model/download/hub_client.h"

#include "base/environment.h"
#include "base/file.h"
#include "base/text.h"
#include "managers/model/download/parallel_ranges.h"
#include "managers/model/download/ranged_request.h"
#include "managers/model/download/resume_record.h"
#include "managers/model/download/verification.h"
#include "platform/file_lock.h"

namespace quenlix {
namespace {

using platform::HttpHead;
using platform::HttpResponse;
using platform::Redirects;

constexpr std::string_view kCommitHeader = "X-Repo-Commit";
// Ten moves are followed, which makes eleven requests at most.
constexpr int kMostMoves = 10;

struct HubMetadata {
    std::string entity_tag;
    std::string commit;
    std::uint64_t size;
};

// A redirect counts as an answer here, since the hub may describe the file in it. Any other status
// outside success becomes an HttpStatus failure.
HubResult<HttpResponse> ask(const Download& download, platform::HttpRequest request, Redirects redirects) {
    request.redirects = redirects;
    ASSIGN_OR_RETURN(auto response, send_request(std::move(request), download.clock, download.stop));
    if (!response.is_success() && !response.redirect_target()) return hub_failure("HttpStatus", response.status_text());
    return response;
}

// One byte is enough to learn the size: a Content-Range of "bytes 0-0/1000" tells 1000.
HubResult<HttpResponse> ask_for_first_byte(const Download& download, const std::string& url, Redirects redirects) {
    return ask(download, ranged_request(url, 0, 0), redirects);
}

/// The hub describes a file in its own answer, even when that redirects to the content. A redirect that describes
/// nothing means that the repository has moved.
HubResult<HttpResponse> ask_for_description(const Download& download, std::string url) {
    for (int moves = 0; moves <= kMostMoves; ++moves) {
        ASSIGN_OR_RETURN(auto response, ask_for_first_byte(download, url, Redirects::Return));
        if (response.header(kCommitHeader) || !response.redirect_target()) return response;
        url = *response.redirect_target();
    }
    return hub_failure("InvalidResponse", "too many redirects");
}

// Prefers the tag of the linked content to the answer's own. It returns the header's name, not its
// value, so that an error can say which header was wrong.
std::optional<std::string_view> tag_header_of(const HttpHead& head) {
    for (const std::string_view name : {"X-Linked-Etag", "ETag"}) {
        if (head.header(name)) return name;
    }
    return std::nullopt;
}

/// Some servers describe a file only in their answer to HEAD. It is the hub's own answer that counts, not that of a
/// server which it redirects to.
HubResult<std::optional<HttpResponse>> ask_with_head_unless_described(const Download& download,
                                                                      const HttpResponse& answer) {
    // No value means that the first answer was enough and no HEAD request was sent.
    if (tag_header_of(answer) && answer.header(kCommitHeader)) return std::nullopt;
    auto request = ranged_request(answer.url(), 0);
    request.method = platform::HttpMethod::Head;
    return ask(download, std::move(request), Redirects::Return);
}

tl::unexpected<HubError> missing_header(std::string_view header) {
    HubError missing("MissingHeader", fmt::format("the server sent no {} header", header));
    // Ends the retries in download_from_hub at once.
    missing.is_final = true;
    return fail_with(std::move(missing));
}

/// A header whose value is about to become a name in the cache.
HubResult<std::string> name_from_header(const HttpHead& head, std::string_view header) {
    const auto value = head.header(header);
    if (!value) return missing_header(header);
    // Strips the quotes of an entity tag, so "abc" in quotes becomes abc. Since the result is
    // joined to a cache path, anything but a plain name is refused before a path is built from it.
    std::string name = replace_all(*value, "\"", "");
    if (!is_valid_utf8(name) || trim(name) != name || !is_plain_file_name(name)) {
        return hub_failure("InvalidHeader", header);
    }
    return name;
}

std::optional<std::uint64_t> linked_size(const HttpHead& head) {
    return parse_integer<std::uint64_t>(head.header("X-Linked-Size").value_or(""));
}

// Takes the first size it finds, starting with the sizes stated for the linked content. A
// redirect's own length says nothing about the file, so the content behind it is asked for one
// byte, and the length from HEAD counts only on success. The length of the one-byte answer is not
// used.
HubResult<std::uint64_t> size_from(const Download& download, const HttpResponse& answer,
                                   const std::optional<HttpResponse>& head) {
    auto size = linked_size(answer);
    if (!size && head) size = linked_size(*head);
    if (const auto content_url = answer.redirect_target(); !size && content_url) {
        ASSIGN_OR_RETURN(const auto content, ask_for_first_byte(download, *content_url, Redirects::Follow));
        size = ContentRange(content).size;
    }
    if (!size) size = ContentRange(answer).size;
    if (!size && head && head->is_success()) size = head->content_length();
    if (!size) return missing_header("Content-Range");
    return *size;
}

HubResult<HubMetadata> fetch_metadata(const Download& download, const std::string& url) {
    ASSIGN_OR_RETURN(const auto answer, ask_for_description(download, url));
    ASSIGN_OR_RETURN(const auto head, ask_with_head_unless_described(download, answer));
    // Tag and commit are read from the same answer, so they describe the same state of the
    // repository. The size may come from either.
    const HttpHead& description = head ? *head : answer;
    ASSIGN_OR_RETURN(auto entity_tag, name_from_header(description, tag_header_of(description).value_or("ETag")));
    ASSIGN_OR_RETURN(auto commit, name_from_header(description, kCommitHeader));
    ASSIGN_OR_RETURN(const auto size, size_from(download, answer, head));
    return HubMetadata{std::move(entity_tag), std::move(commit), size};
}

/// The content moves last. Until then the link dangles, so nothing counts as cached and the next try finds its
/// partial file whole.
Result<void> publish(const HubFile& file, const std::string& commit, const fs::path& partial, const fs::path& blob) {
    const fs::path entry = file.repository.commit_folder(commit) / path_from_utf8(file.filename);
    RETURN_IF_ERROR(create_folders(entry.parent_path()));
    // A commit is its own snapshot's name, and other clients of the cache keep no ref for it.
    if (!is_commit_id(file.revision)) {
        const fs::path ref = file.repository.ref_file(file.revision);
        RETURN_IF_ERROR(create_folders(ref.parent_path()));
        RETURN_IF_ERROR(write_file_atomically(ref, commit));
    }

    // A link cannot be created where an entry already exists.
    RETURN_IF_ERROR(remove_path(entry));
    std::error_code cannot_link;
    // The target is relative to the entry's folder, so the link survives a move of the whole
    // cache.
    fs::create_symlink(blob.lexically_relative(entry.parent_path()), entry, cannot_link);
    // Where links cannot be made, the content itself becomes the entry and there is no blob.
    return rename_path(partial, cannot_link ? entry : blob);
}

}  // namespace

std::string hub_endpoint_from_environment() {
    std::string endpoint = get_environment("HF_ENDPOINT").value_or("");
    return endpoint.empty() ? "https://huggingface.co" : endpoint;
}

HubResult<void> download_into_cache(const Download& download, const HubFile& file, unsigned streams,
                                    const std::stop_token& abandon) {
    // Escaping keeps a revision such as refs/pr/1 in one path segment, refs%2Fpr%2F1. Slashes in
    // the file name stay, as they are folders.
    const std::string url = join_url(file.endpoint, fmt::format("{}/resolve/{}/{}", file.repository.id(),
                                                                replace_all(file.revision, "/", "%2F"), file.filename));
    ASSIGN_OR_RETURN(const auto metadata, fetch_metadata(download, url));

    // Content with a new tag gets a new partial file, so the bytes of an older version are not
    // continued.
    const fs::path blob = file.repository.blobs_folder() / path_from_utf8(metadata.entity_tag);
    const fs::path partial = with_suffix(blob, kPartialBlobSuffix);
    const fs::path lock_file = with_suffix(blob, ".lock");
    RETURN_IF_ERROR(create_folders(blob.parent_path()));
    // Held until the function returns. Without it the attempt ends here, before the partial file
    // is touched.
    const auto lock = platform::try_lock_file(lock_file);
    if (!lock) return hub_failure("LockAcquisition", fmt::format("{}: {}", lock_file, lock.error()));

    RETURN_IF_ERROR(fetch_ranges(download, url, metadata.size, partial, streams, file.filename));
    DownloadOutcome checked = DownloadOutcome::Completed;
    // Without a digest there is nothing to compare the content with, so it is only synced. Both
    // ways can end as cancelled once abandon is stopped.
    if (!file.sha256) {
        ASSIGN_OR_RETURN(checked, sync_download(partial, abandon));
    } else {
        const auto verified = verify_download_sha256(download, partial, file.sha256, abandon);
        if (!verified) return hub_failure("VerificationError", verified.error());
        checked = *verified;
    }
    // This function's result has no outcome for a cancellation, so it travels as an error; the
    // caller tells it by its own stop token.
    if (checked == DownloadOutcome::Cancelled) {
        return fail_with(platform::HttpError{platform::HttpError::Kind::Cancelled});
    }
    RETURN_IF_ERROR(publish(file, metadata.commit, partial, blob));
    // Comes after publishing, so that a failure there leaves both the partial file and its record
    // to the next attempt.
    ResumeRecord::forget(partial);
    (void)remove_path(lock_file);
    return {};
}

}  // namespace quenlix

/*
 * Maps repository ids and revisions to paths in the Hugging Face cache, and only reads from it.
 * HfCache settles the root and hands out HfRepository values, which turn a revision into a
 * snapshot folder; find then looks there for the wanted file. The objects hold only ids and paths,
 * so each lookup reflects the disk as it is at the time of the call.
 */
#include "managers/model/hf_cache.h"

#include <algorithm>

#include "base/environment.h"
#include "base/file.h"
#include "base/folder.h"
#include "base/text.h"
#include "catalog/catalog.h"
#include "platform/system_info.h"

namespace quenlix {
namespace {

constexpr std::string_view kFolderPrefix = "models--";

/// A reference holds a commit id of 40 characters; anything much longer is no reference.
constexpr std::uint64_t kLargestReference = 4096;

}  // namespace

bool is_commit_id(std::string_view revision) {
    constexpr std::size_t kDigits = 40;
    // Uppercase digits do not count, so such a revision is looked up as the name of a reference
    // instead.
    return revision.size() == kDigits &&
           std::ranges::all_of(revision, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The id "org/model" gives the folder "models--org--model". The folder is built from id_, not from
// the parameter, which has been moved from by then; id_ must therefore stay declared before
// folder_.
HfRepository::HfRepository(const fs::path& cache_root, std::string id)
    : id_(std::move(id)),
      folder_(cache_root / path_from_utf8(std::string(kFolderPrefix) + replace_all(id_, "/", "--"))) {}

std::optional<std::string> HfRepository::preferred_revision() const {
    if (is_file(ref_file(kMainRevision))) return std::string(kMainRevision);
    // Without "main", the first regular file listed is taken, and folders among the references are
    // passed over.
    for (const FolderEntry& ref : list_folder_or_nothing(folder_ / "refs")) {
        if (is_file(ref.path)) return ref.name;
    }
    return std::nullopt;
}

std::optional<fs::path> HfRepository::snapshot_folder(std::string_view revision) const {
    // A commit's folder is returned without a look at the disk, so callers must check that it
    // exists.
    if (is_commit_id(revision)) return commit_folder(revision);
    const auto text = read_file(ref_file(revision), kLargestReference);
    if (!text) return std::nullopt;
    const std::string_view commit = trim(*text);
    // The text becomes a folder name below "snapshots", hence the checks once surrounding blanks
    // are gone. It need not have the 40 digits of a commit id.
    if (!is_valid_utf8(commit) || !is_plain_file_name(commit)) return std::nullopt;
    return commit_folder(commit);
}

HfCache HfCache::from_environment() {
    // An empty HF_HOME counts as unset and falls through to the profile.
    if (const auto home = get_environment("HF_HOME"); home && !home->empty()) {
        return HfCache(path_from_utf8(*home) / "hub");
    }
    const auto profile = platform::home_folder();
    return profile ? HfCache(*profile / ".cache" / "huggingface" / "hub") : HfCache();
}

Result<HfRepository> HfCache::repository(std::string repo_id) const {
    if (!root_) return fail("there is no cache folder, since neither HF_HOME nor the user's profile folder is known");
    return HfRepository(*root_, std::move(repo_id));
}

std::vector<HfRepository> HfCache::repositories() const {
    std::vector<HfRepository> found;
    if (!root_) return found;
    for (const FolderEntry& entry : list_folder_or_nothing(*root_)) {
        if (!entry.name.starts_with(kFolderPrefix)) continue;
        // "models--org--model" gives "org/model", which the constructor turns back into the same
        // folder name.
        found.emplace_back(*root_, replace_all(entry.name.substr(kFolderPrefix.size()), "--", "/"));
    }
    return found;
}

std::optional<fs::path> HfCache::find(const HuggingFaceSource& source, std::string_view filename) const {
    if (!root_) return std::nullopt;
    const HfRepository repository(*root_, source.repo_id);
    const auto find_at = [&](std::string_view revision) -> std::optional<fs::path> {
        const auto snapshot = repository.snapshot_folder(revision);
        // This covers both a missing snapshot folder and a snapshot that lacks this one file.
        if (!snapshot || !path_exists(*snapshot / path_from_utf8(filename))) return std::nullopt;
        return *snapshot / path_from_utf8(filename);
    };
    const auto path = find_at(source.revision);
    // A miss at any other revision, a commit included, is tried once more at "main"; a miss at
    // "main" itself is final.
    return path || source.revision == kMainRevision ? path : find_at(kMainRevision);
}

}  // namespace quenlix

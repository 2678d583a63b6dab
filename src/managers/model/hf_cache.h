#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/path.h"
#include "base/result.h"
#include "managers/model/model_info.h"

namespace quenlix {

/// Added to a blob's name while it downloads.
inline constexpr std::string_view kPartialBlobSuffix = ".sync.part";

/// Whether a revision names a commit, as 40 lowercase hexadecimal digits.
bool is_commit_id(std::string_view revision);

/// One repository's folder in the Hugging Face cache, which other tools share. Its layout is theirs:
///
///     refs/<revision>                 holds a commit id, for a revision that is not one itself
///     snapshots/<commit>/<filename>   links to a blob, or is the file where links cannot be made
///     blobs/<entity tag>           and while it downloads, <entity tag>.sync.part
class HfRepository {
public:
    HfRepository(const fs::path& cache_root, std::string id);

    const std::string& id() const { return id_; }
    const fs::path& folder() const { return folder_; }
    fs::path blobs_folder() const { return folder_ / "blobs"; }
    fs::path ref_file(std::string_view revision) const { return folder_ / "refs" / path_from_utf8(revision); }
    fs::path commit_folder(std::string_view commit) const { return folder_ / "snapshots" / path_from_utf8(commit); }

    /// "main" if the cache has it, else any revision that it has.
    std::optional<std::string> preferred_revision() const;

    /// None when the revision's file is unreadable or holds anything but one plain name. A commit needs no such file.
    std::optional<fs::path> snapshot_folder(std::string_view revision) const;

private:
    std::string id_;
    fs::path folder_;
};

/// The Hugging Face cache. Holds only its place, and so is safe on any thread.
class HfCache {
public:
    /// A cache that is nowhere, and so empty.
    HfCache() = default;
    explicit HfCache(fs::path root) : root_(std::move(root)) {}

    /// Below HF_HOME, or else below the user's profile.
    static HfCache from_environment();

    /// Fails when the cache is nowhere.
    Result<HfRepository> repository(std::string repo_id) const;
    std::vector<HfRepository> repositories() const;

    /// The snapshot entry of the file at the source's revision, or else at "main".
    std::optional<fs::path> find(const HuggingFaceSource& source, std::string_view filename) const;

private:
    std::optional<fs::path> root_;
};

}  // namespace quenlix

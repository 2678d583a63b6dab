#pragma once

#include <optional>
#include <string>

#include "base/path.h"
#include "platform/http.h"

namespace quenlix {

/// What is known of the file whose first bytes a partial file holds, kept beside it as "<partial>.resume", so that a
/// resume asks the server for the rest of that same version and a later start can tell whose bytes they are.
struct ResumeRecord {
    /// The strong ETag, or else the Last-Modified, of the answer that began the partial file: the value for If-Range.
    std::optional<std::string> validator;
    /// For a partial file in the Hugging Face cache, the name of the repository's file that it becomes.
    std::optional<std::string> filename;

    /// Empty when there is none, or none that can be used.
    static ResumeRecord read(const fs::path& partial);
    Result<void> write(const fs::path& partial) const;
    static void forget(const fs::path& partial);
    static fs::path path_for(const fs::path& partial);
};

/// A weak ETag cannot stand for a byte range, so it gives way to the Last-Modified date.
std::optional<std::string> validator_of(const platform::HttpHead& head);

/// Asks for the rest of the file only while it is still the version that `validator` names.
void add_if_range(platform::HttpRequest& request, const std::optional<std::string>& validator);

}  // namespace quenlix

/*
 * Keeps the resume record as a small JSON file beside the partial file, and moves validators from
 * response headers into later requests. A record that cannot be read or parsed counts as empty, so
 * the worst it costs is the If-Range check.
 */
#include "managers/model/download/resume_record.h"

#include "base/file.h"
#include "base/json.h"

namespace quenlix {
namespace {

constexpr std::uint64_t kMostRecordBytes = 16 << 10;

// Applied to values from the disk as well as from the server, since both end up in a request
// header. An unusable one becomes none, and add_if_range then adds nothing.
std::optional<std::string> usable_header_value(std::optional<std::string> value) {
    if (!value || value->empty() || !platform::is_valid_header_value(*value)) return std::nullopt;
    return value;
}

}  // namespace

fs::path ResumeRecord::path_for(const fs::path& partial) {
    return with_suffix(partial, ".resume");
}

ResumeRecord ResumeRecord::read(const fs::path& partial) {
    const auto text = read_file(path_for(partial), kMostRecordBytes);
    const auto json = text ? parse_json(*text) : fail("unreadable");
    if (!json) return {};
    return {usable_header_value(string_member(*json, "validator")), string_member(*json, "filename")};
}

Result<void> ResumeRecord::write(const fs::path& partial) const {
    Json json = Json::object();
    // An absent member is left out, and so reads back as absent.
    if (validator) json["validator"] = *validator;
    if (filename) json["filename"] = *filename;
    return write_file_atomically(path_for(partial), to_json_text(json));
}

void ResumeRecord::forget(const fs::path& partial) {
    (void)remove_path(path_for(partial));
}

std::optional<std::string> validator_of(const platform::HttpHead& head) {
    auto tag = usable_header_value(head.header("ETag"));
    if (tag && !tag->starts_with("W/")) return tag;
    return usable_header_value(head.header("Last-Modified"));
}

void add_if_range(platform::HttpRequest& request, const std::optional<std::string>& validator) {
    if (validator) request.headers.push_back({"If-Range", *validator});
}

}  // namespace quenlix

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/distribution.h"
#include "platform/http.h"

namespace quenlix {

/// How long a download waits for an answer, and then for each piece of it.
inline constexpr auto kStallLimit = std::chrono::duration_cast<std::chrono::seconds>(RequestLimits{}.silence);

/// The two with one slash between them, however many `base` ends in.
std::string join_url(std::string_view base, std::string_view path);

/// A GET of the bytes from `first` to `last`, or to the end. Asking for all of them sends no Range header.
platform::HttpRequest ranged_request(std::string url, std::uint64_t first, std::optional<std::uint64_t> last = {});

/// What a response says about its place in the whole file: "bytes <start>-<end>/<size>".
struct ContentRange {
    explicit ContentRange(const platform::HttpHead& head);

    std::optional<std::uint64_t> start;
    std::optional<std::uint64_t> size;
};

}  // namespace quenlix

/*
 * Builds the GET requests for model files and reads the Content-Range of the answers, by which a
 * caller can tell whether it got the bytes it asked for.
 */
#include "managers/model/download/ranged_request.h"

#include "base/product.h"
#include "base/text.h"

namespace quenlix {

std::string join_url(std::string_view base, std::string_view path) {
    while (base.ends_with('/')) base.remove_suffix(1);
    return fmt::format("{}/{}", base, path);
}

platform::HttpRequest ranged_request(std::string url, std::uint64_t first, std::optional<std::uint64_t> last) {
    platform::HttpRequest request{.url = std::move(url),
                                  .headers = {{"User-Agent", fmt::format("{}/{}", kProductName, product_version())}},
                                  .connect_timeout = RequestLimits{}.connect,
                                  .stall_timeout = kStallLimit};
    // From 500 without a last byte gives bytes=500-, and 0 to 99 gives bytes=0-99.
    if (first > 0 || last) {
        request.headers.push_back({"Range", fmt::format("bytes={}-{}", first, last ? std::to_string(*last) : "")});
    }
    return request;
}

// For "bytes 100-199/500" the start is 100 and the size 500. A missing header or another unit
// leaves both empty, so callers must choose what an absent value means.
ContentRange::ContentRange(const platform::HttpHead& head) {
    constexpr std::string_view kUnit = "bytes";
    const std::string header = head.header("Content-Range").value_or("");
    std::string_view text = trim(header);
    if (!text.starts_with(kUnit)) return;
    text.remove_prefix(kUnit.size());
    start = parse_integer<std::uint64_t>(trim(text.substr(0, text.find('-'))));
    if (const auto slash = text.rfind('/'); slash != text.npos) {
        size = parse_integer<std::uint64_t>(trim(text.substr(slash + 1)));
    }
}

}  // namespace quenlix

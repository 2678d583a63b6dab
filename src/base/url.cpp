#include "base/url.h"

#include <algorithm>
#include <charconv>

namespace quenlix {

std::string percent_decode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        const bool is_escape = text.size() >= 3 && text[0] == '%' &&
                               std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        decoded += is_escape ? static_cast<char>(byte) : text[0];
        text.remove_prefix(is_escape ? 3 : 1);
    }
    return decoded;
}

bool has_origin(std::string_view url, std::string_view origin) {
    return url.starts_with(origin) && (url.size() == origin.size() || url[origin.size()] == '/');
}

std::string_view url_path(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    if (const auto scheme_end = url.find("://"); scheme_end != url.npos) url.remove_prefix(scheme_end + 3);
    return url.substr(std::min(url.find('/'), url.size()));
}

}  // namespace quenlix

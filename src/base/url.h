#pragma once

#include <string>
#include <string_view>

namespace quenlix {

/// Replaces each "%XX" by its byte and leaves any other "%" alone.
std::string percent_decode(std::string_view text);

/// Whether the URL lies under `origin`, which is a scheme and a host.
bool has_origin(std::string_view url, std::string_view origin);

/// What stands between the host and the query or fragment, still encoded.
std::string_view url_path(std::string_view url);

}  // namespace quenlix

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenlix {

/// An absolute URL with a host, in its normal written form. The fragment is dropped.
struct Url {
    static std::optional<Url> parse(std::string_view text);

    /// The URL that a link or a redirect found at this one stands for.
    std::optional<Url> resolve(std::string_view reference) const;

    /// Scheme, host and port.
    std::string origin() const { return scheme + "://" + host_and_port; }
    std::string text() const;

    std::string scheme;
    /// "name:password", still encoded.
    std::string user_info;
    std::string host_and_port;
    std::string path;
    /// With its "?".
    std::string query;
};

/// Replaces each "%XX" by its byte and leaves any other "%" alone.
std::string percent_decode(std::string_view text);

/// Whether the URL lies under `origin`, which is a scheme and a host.
bool has_origin(std::string_view url, std::string_view origin);

/// What stands between the host and the query or fragment, still encoded.
std::string_view url_path(std::string_view url);

/// The URL without its user name, password, query and fragment, which may hold secrets; or "<invalid URL>".
std::string url_for_log(std::string_view url);

}  // namespace quenlix

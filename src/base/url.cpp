/*
 * Parses absolute URLs into a normal form and resolves links against them. Parsing cuts the text
 * down from its end: fragment, query, path, then user info, which leaves host and port. Resolving
 * builds a full text from the parts and parses that, so its results are in normal form too. The
 * free functions below work on plain text and don't check that it is a valid URL, except
 * url_for_log, which parses first.
 */
#include "base/url.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include <fmt/format.h>

#include "base/text.h"

namespace quenlix {
namespace {

bool is_scheme(std::string_view text) {
    return !text.empty() && text.front() >= 'a' &&
           text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") == text.npos;
}

/// The host in lower case, and its port unless that is the scheme's usual one.
std::optional<std::string> normal_host_and_port(std::string_view scheme, std::string_view text) {
    // The colons inside a bracketed IPv6 address are no port separator, so the search starts at
    // the bracket: in "[::1]:8080" it finds the colon at 5.
    const auto colon = text.find(':', text.starts_with('[') ? text.find(']') : 0);
    const std::string host = to_ascii_lower(text.substr(0, colon));
    const auto is_forbidden = [](unsigned char byte) {
        return byte <= ' ' || contains("<>^|\\%", std::string(1, byte));
    };
    if (host.empty() || std::ranges::any_of(host, is_forbidden)) return std::nullopt;
    // A colon with nothing behind it is dropped, so "host:" and "host" are the same.
    if (colon == text.npos || colon + 1 == text.size()) return host;

    // The 16-bit type refuses ports above 65535.
    const auto port = parse_integer<std::uint16_t>(text.substr(colon + 1));
    if (!port) return std::nullopt;
    const bool usual = (scheme == "http" && port == 80) || (scheme == "https" && port == 443);
    return usual ? host : host + ":" + std::to_string(*port);
}

/// Encodes the bytes that may not stand in a request line.
std::string encode_unsafe_bytes(std::string_view text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        // "%" passes, so what is encoded already is not encoded twice: "a b%20c" becomes
        // "a%20b%20c". Bytes above ASCII are encoded one by one, "é" as "%C3%A9".
        const bool is_safe = byte > ' ' && byte < 0x7F && byte != '"' && byte != '<' && byte != '>';
        encoded += is_safe ? std::string(1, byte) : fmt::format("%{:02X}", byte);
    }
    return encoded;
}

// Expects an empty path or one that begins with "/". "/a/b/../c" becomes "/a/c", a ".." at the
// root is ignored, and an empty path becomes "/".
std::string without_dot_segments(std::string_view path) {
    const auto segments = split(path.empty() ? path : path.substr(1), '/');
    std::vector<std::string_view> kept;
    for (const std::string_view segment : segments) {
        if (segment == ".." && !kept.empty()) kept.pop_back();
        if (segment != "." && segment != "..") kept.push_back(segment);
    }
    // A dot segment at the end names a folder, so the empty last piece keeps the slash: "/a/b/.."
    // gives "/a/".
    if (segments.back() == "." || segments.back() == "..") kept.emplace_back();
    return fmt::format("/{}", fmt::join(kept, "/"));
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    text = trim(text);
    text = text.substr(0, text.find('#'));
    Url url;
    if (const auto mark = text.find('?'); mark != text.npos) {
        url.query = encode_unsafe_bytes(text.substr(mark));
        text = text.substr(0, mark);
    }
    const auto scheme_end = text.find("://");
    url.scheme = to_ascii_lower(text.substr(0, scheme_end));
    if (scheme_end == text.npos || !is_scheme(url.scheme)) return std::nullopt;

    const std::string_view path = url_path(text);
    url.path = without_dot_segments(encode_unsafe_bytes(path));
    std::string_view authority = text.substr(scheme_end + 3);
    // The path is the tail of the text, so its length tells where the authority ends. This needs
    // the path as it stood, before encoding.
    authority.remove_suffix(path.size());
    // The last "@" counts; earlier ones belong to the user info.
    if (const auto at = authority.rfind('@'); at != authority.npos) {
        url.user_info = authority.substr(0, at);
        authority.remove_prefix(at + 1);
    }
    const auto host_and_port = normal_host_and_port(url.scheme, authority);
    if (!host_and_port) return std::nullopt;
    url.host_and_port = *host_and_port;
    return url;
}

std::optional<Url> Url::resolve(std::string_view reference) const {
    // A colon before any "/", "?" or "#" ends a scheme, so the reference stands alone; in "a/b:c"
    // it is part of the path. "mailto:x" then fails to parse for want of "://".
    if (reference.find(':') < reference.find_first_of("/?#")) return parse(reference);
    if (reference.starts_with("//")) return parse(fmt::format("{}:{}", scheme, reference));

    // The origin holds no user info, so a relative link does not inherit the name and password.
    std::string base = origin();
    if (reference.empty() || reference.starts_with('#')) {
        base += path + query;
    } else if (reference.starts_with('?')) {
        base += path;
    } else if (!reference.starts_with('/')) {
        base += path.substr(0, path.rfind('/') + 1);
    }
    return parse(base.append(reference));
}

std::string Url::text() const {
    return fmt::format("{}://{}{}{}{}{}", scheme, user_info, user_info.empty() ? "" : "@", host_and_port, path, query);
}

std::string percent_decode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be read for an escape, so "%4G" stays as it is. Decoded bytes are not
        // looked at again: "%2541" gives "%41", not "A".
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
    // Without a slash this is an empty view at the end.
    return url.substr(std::min(url.find('/'), url.size()));
}

std::string url_for_log(std::string_view url) {
    const auto parsed = Url::parse(url);
    return parsed ? parsed->origin() + parsed->path : "<invalid URL>";
}

}  // namespace quenlix

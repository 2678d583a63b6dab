#include <algorithm>
#include <map>

#include "base/text.h"
#include "platform/http.h"

namespace quenlix::platform {
namespace {

std::string_view reason_phrase(int status) {
    // clang-format off
    static const std::map<int, std::string_view> phrases = {
        {100, "Continue"}, {101, "Switching Protocols"}, {102, "Processing"}, {103, "Early Hints"},
        {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {203, "Non-Authoritative Information"}, {204, "No Content"},
        {205, "Reset Content"}, {206, "Partial Content"}, {207, "Multi-Status"}, {208, "Already Reported"},
        {226, "IM Used"},
        {300, "Multiple Choices"}, {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"},
        {304, "Not Modified"}, {305, "Use Proxy"}, {307, "Temporary Redirect"}, {308, "Permanent Redirect"},
        {400, "Bad Request"}, {401, "Unauthorized"}, {402, "Payment Required"}, {403, "Forbidden"}, {404, "Not Found"},
        {405, "Method Not Allowed"}, {406, "Not Acceptable"}, {407, "Proxy Authentication Required"},
        {408, "Request Timeout"}, {409, "Conflict"}, {410, "Gone"}, {411, "Length Required"},
        {412, "Precondition Failed"}, {413, "Payload Too Large"}, {414, "URI Too Long"},
        {415, "Unsupported Media Type"}, {416, "Range Not Satisfiable"}, {417, "Expectation Failed"},
        {418, "I'm a teapot"}, {421, "Misdirected Request"}, {422, "Unprocessable Entity"}, {423, "Locked"},
        {424, "Failed Dependency"}, {425, "Too Early"}, {426, "Upgrade Required"}, {428, "Precondition Required"},
        {429, "Too Many Requests"}, {431, "Request Header Fields Too Large"}, {451, "Unavailable For Legal Reasons"},
        {500, "Internal Server Error"}, {501, "Not Implemented"}, {502, "Bad Gateway"}, {503, "Service Unavailable"},
        {504, "Gateway Timeout"}, {505, "HTTP Version Not Supported"}, {506, "Variant Also Negotiates"},
        {507, "Insufficient Storage"}, {508, "Loop Detected"}, {510, "Not Extended"},
        {511, "Network Authentication Required"},
    };
    // clang-format on
    const auto found = phrases.find(status);
    return found != phrases.end() ? found->second : "<unknown status code>";
}

}  // namespace

std::optional<std::string> find_header(const HttpHeaders& headers, std::string_view name) {
    const std::string wanted = to_ascii_lower(name);
    for (const HttpHeader& header : headers) {
        if (to_ascii_lower(header.name) == wanted) return header.value;
    }
    return std::nullopt;
}

bool is_valid_header_value(std::string_view value) {
    return std::ranges::none_of(value, [](unsigned char byte) { return (byte < ' ' && byte != '\t') || byte == 0x7F; });
}

std::string_view HttpError::description() const {
    switch (kind) {
        case Kind::Cancelled: return "request cancelled";
        case Kind::Stalled: return "operation timed out";
        case Kind::InvalidRequest: return "builder error";
        case Kind::Redirect: return "error following redirect";
        case Kind::Body: return "request or response body error";
        case Kind::Connect:
        case Kind::ConnectTimeout:
        case Kind::Request: break;
    }
    return "error sending request";
}

std::string HttpError::message() const {
    std::string text(description());
    if (!url.empty()) text += fmt::format(" for url ({})", url);
    if (!cause.empty()) text += fmt::format(": {}", cause);
    return text;
}

std::optional<std::uint64_t> HttpHead::content_length() const {
    const auto length = header("Content-Length");
    if (!length || header("Transfer-Encoding")) return std::nullopt;
    return parse_integer<std::uint64_t>(*length);
}

std::string HttpHead::status_text() const {
    return fmt::format("{} {}", status, reason_phrase(status));
}

}  // namespace quenlix::platform

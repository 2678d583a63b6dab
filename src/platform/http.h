#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/result.h"

// The HTTP client. Calls block, so they belong on the pool; any number of requests may run at once.

namespace quenlix::platform {

struct HttpHeader {
    std::string name;
    std::string value;
};

using HttpHeaders = std::vector<HttpHeader>;

/// The value of the first header of that name, in any letter case.
std::optional<std::string> find_header(const HttpHeaders& headers, std::string_view name);

/// False for a text with a control character other than tab.
bool is_valid_header_value(std::string_view value);

enum class HttpMethod { Get, Head, Post };

enum class Redirects {
    Follow,  ///< At most ten.
    Return,  ///< A redirect is a response like any other.
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    /// Headers that only the scheme, host and port of `url` may see: a redirect elsewhere drops them.
    HttpHeaders credentials;
    std::string body;
    Redirects redirects = Redirects::Follow;
    std::optional<Duration> connect_timeout;
    /// How long to wait for the response's head, and then for each piece of its body.
    std::optional<Duration> stall_timeout;
};

struct HttpError {
    enum class Kind {
        Cancelled,       ///< A stop was requested.
        Stalled,         ///< The `stall_timeout` passed.
        InvalidRequest,  ///< Nothing was sent: the URL or a header is unusable.
        Connect,         ///< No connection came about: name, socket or TLS.
        ConnectTimeout,
        Request,  ///< The connection ended before a valid head arrived.
        Redirect,
        Body,  ///< The body broke off.
    };

    Kind kind;
    /// In the words of the HTTP stack; may be empty.
    std::string cause;
    /// As `url_for_log` gives it; empty when there is no valid one.
    std::string url;

    /// The kind in words: "error sending request".
    std::string_view description() const;

    /// Description, URL and cause in one line for a person.
    std::string message() const;
};

template <typename T>
using HttpResult = Result<T, HttpError>;

struct HttpHead {
    int status = 0;
    /// "HTTP/1.1", "HTTP/2.0" and so on.
    std::string version;
    HttpHeaders headers;

    bool is_success() const { return status >= 200 && status < 300; }
    std::optional<std::string> header(std::string_view name) const { return find_header(headers, name); }
    std::optional<std::uint64_t> content_length() const;

    /// The code and its standard reason phrase: "404 Not Found".
    std::string status_text() const;
};

class HttpTransfer;

/// A response whose head has arrived. Its body comes as sent, never decompressed. Destruction drops the connection.
/// For one thread at a time.
class HttpResponse : public HttpHead {
public:
    HttpResponse(HttpResponse&&) noexcept;
    HttpResponse& operator=(HttpResponse&&) noexcept;
    ~HttpResponse();

    /// Where the response came from, after redirects.
    const std::string& url() const { return url_; }

    /// The absolute URL that a redirect points to; none for any other response.
    std::optional<std::string> redirect_target() const;

    /// Waits for the next piece of the body. An empty piece is its end.
    HttpResult<std::string> read();

    /// The rest of the body. More than `limit` bytes are an error.
    HttpResult<std::string> read_all(std::size_t limit = 64 << 20);

private:
    friend HttpResult<HttpResponse> send_request(HttpRequest request, const Clock& clock, std::stop_token stop);

    HttpResponse(const HttpRequest& request, const Clock& clock, std::stop_token stop);

    /// Sends the request once and waits for the head.
    HttpResult<void> open(const HttpRequest& request);

    template <typename T>
    HttpResult<T> wait_for(HttpResult<std::optional<T>> (HttpTransfer::*poll)(Duration));

    std::string url_;
    std::optional<Duration> stall_timeout_;
    const Clock* clock_;
    std::stop_token stop_;
    std::unique_ptr<HttpTransfer> transfer_;
};

/// Sends the request and waits for the head of the response; no status is an error. A stop request ends this wait,
/// and every later one for the body, within about 10 ms. `clock` times the `stall_timeout`.
HttpResult<HttpResponse> send_request(HttpRequest request, const Clock& clock, std::stop_token stop = {});

}  // namespace quenlix::platform

#pragma once

#include "platform/http.h"

// What a system's HTTP stack provides to http.h. Redirects, credentials, cancellation and stalls are handled above it.

namespace quenlix::platform {

/// One request to one server, used by one thread at a time. Destruction aborts it at once, in whatever state, also
/// while a name is being resolved. Errors leave `url` empty.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;

    /// The head of the final response, or none when it has not arrived within `patience`.
    virtual HttpResult<std::optional<HttpHead>> poll_head(Duration patience) = 0;

    /// After the head: the next piece of the body, an empty one at its end, or none when nothing arrived within
    /// `patience`. A body shorter than announced ends in an error, after the bytes that did arrive.
    virtual HttpResult<std::optional<std::string>> poll_body(Duration patience) = 0;
};

/// Starts, without blocking, to send the method, `url`, `headers`, `credentials` and `body`, within `connect_timeout`.
/// The URL is a valid http or https one without user name. Uses the system's proxy settings and trusted certificates;
/// follows no redirect, keeps no cookie and asks for no compression.
HttpResult<std::unique_ptr<HttpTransfer>> start_http_transfer(const HttpRequest& request);

}  // namespace quenlix::platform

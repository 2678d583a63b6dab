#include "platform/http.h"

#include <algorithm>

#include "base/crypto.h"
#include "base/text.h"
#include "base/url.h"
#include "platform/http_transfer.h"

namespace quenlix::platform {
namespace {

using enum HttpError::Kind;

constexpr int kMaxRedirects = 10;
constexpr Duration kPollInterval = 10ms;

bool is_http(const Url& url) {
    return url.scheme == "http" || url.scheme == "https";
}

/// A name under ".invalid" never resolves, but on a bad network it takes seconds to be told so.
bool is_placeholder(const Url& url) {
    return url.host_and_port.substr(0, url.host_and_port.find(':')).ends_with(".invalid");
}

/// Points the request at `url`. A user name and password in it become Basic credentials.
void set_url(HttpRequest& request, Url url) {
    if (!url.user_info.empty() && !find_header(request.credentials, "Authorization")) {
        const std::string pair = contains(url.user_info, ":") ? url.user_info : url.user_info + ':';
        request.credentials.push_back({"Authorization", "Basic " + base64_encode(percent_decode(pair))});
    }
    url.user_info.clear();
    request.url = url.text();
}

HttpResult<void> validate(HttpRequest& request) {
    const auto url = Url::parse(request.url);
    if (!url) return fail_with(HttpError{InvalidRequest, "invalid URL"});
    if (!is_http(*url)) {
        return fail_with(HttpError{InvalidRequest, "URL scheme is not allowed", url_for_log(request.url)});
    }
    for (const HttpHeaders* headers : {&request.headers, &request.credentials}) {
        if (!std::ranges::all_of(*headers, is_valid_header_value, &HttpHeader::value)) {
            return fail_with(HttpError{InvalidRequest, "failed to parse header value"});
        }
    }
    if (is_placeholder(*url)) return fail_with(HttpError{Connect, "no such host exists", url_for_log(request.url)});
    set_url(request, *url);
    return {};
}

void redirect(HttpRequest& request, int status, const Url& target) {
    if (target.origin() != Url::parse(request.url)->origin()) request.credentials.clear();
    if (request.method == HttpMethod::Post && status != 307 && status != 308) {
        request.method = HttpMethod::Get;
        request.body.clear();
    }
    set_url(request, target);
}

}  // namespace

HttpResponse::HttpResponse(const HttpRequest& request, const Clock& clock, std::stop_token stop)
    : url_(request.url), stall_timeout_(request.stall_timeout), clock_(&clock), stop_(std::move(stop)) {}
HttpResponse::HttpResponse(HttpResponse&&) noexcept = default;
HttpResponse& HttpResponse::operator=(HttpResponse&&) noexcept = default;
HttpResponse::~HttpResponse() = default;

template <typename T>
HttpResult<T> HttpResponse::wait_for(HttpResult<std::optional<T>> (HttpTransfer::*poll)(Duration)) {
    const auto failure = [this](HttpError error) {
        error.url = url_for_log(url_);
        return fail_with(std::move(error));
    };
    const Instant start = clock_->now();
    while (!stop_.stop_requested()) {
        auto polled = (*transfer_.*poll)(kPollInterval);
        if (!polled) return failure(std::move(polled.error()));
        if (*polled) return std::move(**polled);
        if (stall_timeout_ && clock_->now() - start >= *stall_timeout_) return failure({Stalled});
    }
    return failure({Cancelled});
}

HttpResult<void> HttpResponse::open(const HttpRequest& request) {
    ASSIGN_OR_RETURN(transfer_, start_http_transfer(request));
    ASSIGN_OR_RETURN(static_cast<HttpHead&>(*this), wait_for(&HttpTransfer::poll_head));
    return {};
}

std::optional<std::string> HttpResponse::redirect_target() const {
    const bool is_redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    const auto location = header("Location");
    if (!is_redirect || !location) return std::nullopt;
    const auto target = Url::parse(url_)->resolve(*location);
    return target ? std::optional(target->text()) : std::nullopt;
}

HttpResult<std::string> HttpResponse::read() {
    return wait_for(&HttpTransfer::poll_body);
}

HttpResult<std::string> HttpResponse::read_all(std::size_t limit) {
    std::string body;
    while (body.size() <= limit) {
        ASSIGN_OR_RETURN(const std::string piece, read());
        if (piece.empty()) return body;
        body += piece;
    }
    return fail_with(HttpError{Body, fmt::format("the body is longer than {} bytes", limit), url_for_log(url_)});
}

HttpResult<HttpResponse> send_request(HttpRequest request, const Clock& clock, std::stop_token stop) {
    RETURN_IF_ERROR(validate(request));
    for (int redirects = 0; redirects <= kMaxRedirects; ++redirects) {
        HttpResponse response(request, clock, stop);
        RETURN_IF_ERROR(response.open(request));
        const auto location = response.redirect_target();
        if (!location || request.redirects == Redirects::Return) return response;

        const auto target = Url::parse(*location);
        if (!target || !is_http(*target)) {
            return fail_with(HttpError{Redirect, "URL scheme is not allowed", url_for_log(request.url)});
        }
        redirect(request, response.status, *target);
    }
    return fail_with(HttpError{Redirect, "too many redirects", url_for_log(request.url)});
}

}  // namespace quenlix::platform

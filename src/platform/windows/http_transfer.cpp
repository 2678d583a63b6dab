#include "platform/http_transfer.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/channel.h"
#include "base/platform/windows/wide_text.h"
#include "base/text.h"
#include "platform/windows/win32.h"
// After windows.h, on which it depends.
#include <winhttp.h>

namespace quenlix::platform {
namespace {

using enum HttpError::Kind;
using InternetHandle = Handle<void, WinHttpCloseHandle>;

/// Small enough for the allocator to reuse; larger pieces each cost fresh pages from the system.
constexpr DWORD kLargestPiece = 64 * 1024;

auto failure(HttpError::Kind kind, DWORD code = GetLastError()) {
    return fail_with(HttpError{kind, system_error_text(code, GetModuleHandleW(L"winhttp.dll"))});
}

/// The end of an operation: a WINHTTP_CALLBACK_STATUS, with a count of bytes or an error code.
struct Completion {
    DWORD status;
    DWORD value;
};

/// All that WinHTTP's threads touch. They may do so until the request's handle is gone, well after it was closed.
struct Exchange {
    std::string request_body;
    std::array<char, kLargestPiece> buffer;
    Channel<Completion> completions;
};

void CALLBACK report(HINTERNET, DWORD_PTR context, DWORD status, void* detail, DWORD length) {
    auto* exchange = reinterpret_cast<std::shared_ptr<Exchange>*>(context);
    const auto complete = [&](DWORD value) { (*exchange)->completions.send({status, value}); };
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE: return complete(0);
        case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE: return complete(*static_cast<DWORD*>(detail));
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE: return complete(length);
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
            return complete(static_cast<WINHTTP_ASYNC_RESULT*>(detail)->dwError);
        case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING: delete exchange;
    }
}

const wchar_t* verb_of(HttpMethod method) {
    switch (method) {
        case HttpMethod::Head: return L"HEAD";
        case HttpMethod::Post: return L"POST";
        case HttpMethod::Get: break;
    }
    return L"GET";
}

std::wstring header_lines(const HttpRequest& request) {
    std::string lines = find_header(request.headers, "Accept") ? "" : "Accept: */*\r\n";
    for (const HttpHeaders* headers : {&request.headers, &request.credentials}) {
        for (const auto& [name, value] : *headers) lines += fmt::format("{}: {}\r\n", name, value);
    }
    return to_wide(lines);
}

HttpResult<HttpHead> query_head(HINTERNET request) {
    DWORD size = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, nullptr, nullptr, &size, nullptr);
    std::wstring raw(size / sizeof(wchar_t), L'\0');
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, nullptr, raw.data(), &size, nullptr)) {
        return failure(Request);
    }
    const std::string text = from_wide(raw.c_str());
    const std::vector lines = split(text, '\n');
    const std::vector words = split_whitespace(lines.front());
    const auto status = words.size() >= 2 ? parse_integer<int>(words[1]) : std::nullopt;
    if (!status || !text.starts_with("HTTP/")) return failure(Request, ERROR_WINHTTP_INVALID_SERVER_RESPONSE);

    HttpHead head{*status, std::string(words[0])};
    for (const std::string_view line : std::span(lines).subspan(1)) {
        if (const auto colon = line.find(':'); colon != line.npos) {
            head.headers.push_back({std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1)))});
        }
    }
    return head;
}

/// WinHTTP's threads only report; each next step is taken by the polling thread, so a slow reader holds the server
/// back.
class WinHttpTransfer final : public HttpTransfer {
public:
    HttpResult<void> start(const HttpRequest& request) {
        if (request.connect_timeout) connect_deadline_ = system_clock().now() + *request.connect_timeout;
        expects_body_ = request.method != HttpMethod::Head;
        if (!open(request) || !configure() || !send(request)) return failure(InvalidRequest);
        return {};
    }

    HttpResult<std::optional<HttpHead>> poll_head(Duration patience) override {
        while (const auto done = next_completion(patience)) {
            if (done->status == WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE) return take_head();
            if (done->status == WINHTTP_CALLBACK_STATUS_REQUEST_ERROR) {
                if (is_sent_) return failure(Request, done->value);
                return failure(done->value == ERROR_WINHTTP_TIMEOUT ? ConnectTimeout : Connect, done->value);
            }
            is_sent_ = true;
            if (!WinHttpReceiveResponse(request_.get(), nullptr)) return failure(Request);
        }
        if (!is_sent_ && system_clock().now() >= connect_deadline_) {
            return failure(ConnectTimeout, ERROR_WINHTTP_TIMEOUT);
        }
        return std::nullopt;
    }

    // A read waits until it has all that it asked for, so it asks only for what is there.
    HttpResult<std::optional<std::string>> poll_body(Duration patience) override {
        if (!expects_body_) return std::string();
        if (!std::exchange(is_reading_, true) && !WinHttpQueryDataAvailable(request_.get(), nullptr)) {
            return failure(Body);
        }
        while (const auto done = next_completion(patience)) {
            if (done->status == WINHTTP_CALLBACK_STATUS_REQUEST_ERROR) return failure(Body, done->value);
            if (done->value == 0) return end_body();
            if (done->status == WINHTTP_CALLBACK_STATUS_READ_COMPLETE) {
                is_reading_ = false;
                received_ += done->value;
                return std::string(exchange_->buffer.data(), done->value);
            }
            const DWORD wanted = std::min(done->value, kLargestPiece);
            if (!WinHttpReadData(request_.get(), exchange_->buffer.data(), wanted, nullptr)) return failure(Body);
        }
        return std::nullopt;
    }

private:
    // These three leave the reason of a failure in GetLastError.
    bool open(const HttpRequest& request) {
        const std::wstring url = to_wide(request.url);
        URL_COMPONENTS parts{.dwStructSize = sizeof(URL_COMPONENTS), .dwHostNameLength = 1, .dwUrlPathLength = 1};
        if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts)) return false;
        const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
        const DWORD flags = WINHTTP_FLAG_ESCAPE_DISABLE | WINHTTP_FLAG_ESCAPE_DISABLE_QUERY |
                            (parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);

        session_.reset(WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, nullptr, nullptr, WINHTTP_FLAG_ASYNC));
        if (!session_) return false;
        connection_.reset(WinHttpConnect(session_.get(), host.c_str(), parts.nPort, 0));
        if (!connection_) return false;
        // The path runs on to the end of the URL, so the query is part of it.
        request_.reset(WinHttpOpenRequest(connection_.get(), verb_of(request.method), parts.lpszUrlPath, nullptr,
                                          nullptr, nullptr, flags));
        return request_ != nullptr;
    }

    // Every time limit is ours to keep. WinHTTP's own would give up on a model that thinks for half a minute.
    bool configure() {
        return WinHttpSetTimeouts(request_.get(), 0, 0, 0, 0) &&
               set(WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, DWORD{MAXLONG}) &&
               set(WINHTTP_OPTION_DISABLE_FEATURE,
                   DWORD{WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_AUTHENTICATION});
    }

    bool send(const HttpRequest& request) {
        auto share = std::make_unique<std::shared_ptr<Exchange>>(exchange_);
        const auto context = reinterpret_cast<DWORD_PTR>(share.get());
        constexpr DWORD kReports = WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES;
        if (!set(WINHTTP_OPTION_CONTEXT_VALUE, context) ||
            WinHttpSetStatusCallback(request_.get(), report, kReports, 0) == WINHTTP_INVALID_STATUS_CALLBACK) {
            return false;
        }
        std::ignore = share.release();  // The last report deletes it.

        std::string& body = exchange_->request_body;
        if (request.method == HttpMethod::Post) body = request.body;
        const auto size = static_cast<DWORD>(body.size());
        const std::wstring headers = header_lines(request);
        return WinHttpAddRequestHeaders(request_.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                        WINHTTP_ADDREQ_FLAG_ADD) &&
               WinHttpSendRequest(request_.get(), nullptr, 0, size == 0 ? nullptr : body.data(), size, size, context);
    }

    bool set(DWORD option, auto value) { return WinHttpSetOption(request_.get(), option, &value, sizeof value); }

    std::optional<Completion> next_completion(Duration patience) {
        return exchange_->completions.receive_until(system_clock(), system_clock().now() + patience);
    }

    HttpResult<std::optional<HttpHead>> take_head() {
        ASSIGN_OR_RETURN(HttpHead head, query_head(request_.get()));
        if (head.status == 204 || head.status == 304) expects_body_ = false;
        if (!head.header("Transfer-Encoding")) announced_ = head.content_length().value_or(0);
        return head;
    }

    /// To WinHTTP a connection that closes early is the end of the body like any other.
    HttpResult<std::optional<std::string>> end_body() {
        if (received_ < announced_) {
            return fail_with(HttpError{Body, fmt::format("{} bytes are missing", announced_ - received_)});
        }
        expects_body_ = false;
        return std::string();
    }

    Instant connect_deadline_ = Instant::max();
    bool is_sent_ = false;
    bool expects_body_ = true;
    bool is_reading_ = false;
    std::uint64_t announced_ = 0;
    std::uint64_t received_ = 0;
    std::shared_ptr<Exchange> exchange_ = std::make_shared<Exchange>();
    InternetHandle session_;
    InternetHandle connection_;
    InternetHandle request_;
};

}  // namespace

HttpResult<std::unique_ptr<HttpTransfer>> start_http_transfer(const HttpRequest& request) {
    auto transfer = std::make_unique<WinHttpTransfer>();
    RETURN_IF_ERROR(transfer->start(request));
    return transfer;
}

}  // namespace quenlix::platform

/*
 * Carries one HTTP request over libcurl's multi interface. start sets the options and joins the
 * easy handle to the multi handle; after that, data moves only inside advance, which the two poll
 * methods call. The callbacks fill head_ and body_ meanwhile, and the end of the transfer lands in
 * outcome_. A caller polls for the head first, then takes the body piece by piece until an empty
 * piece marks the end.
 */
#include "platform/http_transfer.h"

#include <limits>
#include <memory>

#include "base/text.h"
#include "platform/linux/curl_library.h"

namespace quenlix::platform {
namespace {

using enum HttpError::Kind;

/// libcurl fills this up to a hundred times in one poll, which bounds the memory of a transfer.
constexpr long kReceiveBufferBytes = 16 * 1024;

/// Small enough for the allocator to reuse; larger pieces each cost fresh pages from the system.
constexpr std::size_t kLargestPiece = 64 * 1024;

// Rounds up, so that 0.2 ms becomes 1 and not 0. As a connect timeout, 0 would select libcurl's
// default.
long to_milliseconds(Duration duration) {
    return std::chrono::ceil<std::chrono::milliseconds>(duration).count();
}

// Sorts the end of a transfer that never completed a head. start sets no time limit but the one
// for connecting, hence the kind for a timeout. CURLE_OK falls under the default too: the server
// closed without a full answer.
HttpError::Kind kind_of_failure_before_head(CURLcode code) {
    switch (code) {
        case CURLE_URL_MALFORMAT: return InvalidRequest;
        case CURLE_OPERATION_TIMEDOUT: return ConnectTimeout;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_PROXY:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_PEER_FAILED_VERIFICATION: return Connect;
        default: return Request;
    }
}

/// Runs on its caller's thread, and only while polled: a slow reader holds the server back.
class CurlTransfer final : public HttpTransfer {
public:
    explicit CurlTransfer(std::shared_ptr<const CurlLibrary> library) : library_(std::move(library)) {}

    // libcurl wants the easy handle out of the multi handle before either is cleaned up, which the
    // members' destructors do next. The question about the lookup also needs easy_ to be alive.
    ~CurlTransfer() override {
        curl_.multi_remove_handle(multi_.get(), easy_.get());
        if (may_leave_name_lookup()) keep_curl_library(library_);
    }

    // Has to succeed before the first poll. The request may go away afterwards, because libcurl
    // copies the URL, the header lines and the body. Without a connect timeout the limit is the
    // largest int, about 24 days.
    HttpResult<void> start(const HttpRequest& request) {
        if (!multi_ || !easy_) return fail_with(HttpError{InvalidRequest, "libcurl could not be initialised"});
        set_message(request);
        set(CURLOPT_CONNECTTIMEOUT_MS,
            request.connect_timeout ? to_milliseconds(*request.connect_timeout) : std::numeric_limits<int>::max());
        set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise aborting waits for a name lookup that is under way.
        set(CURLOPT_QUICK_EXIT, 1L);
        set(CURLOPT_TCP_KEEPALIVE, 1L);
        set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
        set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        set(CURLOPT_ERRORBUFFER, error_text_);
        set(CURLOPT_HEADERFUNCTION, &forward_to<&CurlTransfer::add_head_line>);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_WRITEFUNCTION, &forward_to<&CurlTransfer::add_body>);
        set(CURLOPT_WRITEDATA, this);
        if (const CURLMcode code = curl_.multi_add_handle(multi_.get(), easy_.get()); code != CURLM_OK) {
            return fail_with(HttpError{InvalidRequest, curl_.multi_strerror(code)});
        }
        return {};
    }

    // An empty optional means that the head is still on its way and the caller should poll again.
    HttpResult<std::optional<HttpHead>> poll_head(Duration patience) override {
        advance(patience);
        // Comes before the look at outcome_: a short response can complete its head and end, even
        // badly, within one advance. The head is still delivered then, and poll_body reports the
        // failure.
        if (is_head_complete_) return head_;
        if (outcome_) return failure(kind_of_failure_before_head(*outcome_));
        return std::nullopt;
    }

    // Buffered bytes go out before the network is touched again, so body_ does not grow while the
    // caller catches up. Bytes that arrived before a failure are delivered first, and the error
    // follows once body_ is empty.
    HttpResult<std::optional<std::string>> poll_body(Duration patience) override {
        if (body_.empty() && !outcome_) advance(patience);
        if (!body_.empty() || outcome_ == CURLE_OK) return take_piece();
        if (outcome_) return failure(Body);
        return std::nullopt;
    }

private:
    // easy_setopt is variadic and converts nothing, so the value must already have the type that
    // libcurl reads for the option: 1L, not 1.
    template <typename Value>
    void set(CURLoption option, Value value) {
        curl_.easy_setopt(easy_.get(), option, value);
    }

    // Makes a plain function, as libcurl needs, out of a member function. The ignored size is
    // always 1, so count is the number of bytes. Returning less than count would abort the
    // transfer. An exception must not unwind through libcurl's C frames; noexcept ends the program
    // instead.
    template <auto receive>
    static std::size_t forward_to(char* bytes, std::size_t, std::size_t count, void* transfer) noexcept {
        (static_cast<CurlTransfer*>(transfer)->*receive)({bytes, count});
        return count;
    }

    void set_message(const HttpRequest& request) {
        set(CURLOPT_URL, request.url.c_str());
        if (request.method == HttpMethod::Head) set(CURLOPT_NOBODY, 1L);
        // The size goes first, because CURLOPT_COPYPOSTFIELDS copies at once and would otherwise
        // measure the body up to its first zero byte.
        if (request.method == HttpMethod::Post) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            set(CURLOPT_COPYPOSTFIELDS, request.body.data());
        }
        // An empty value removes libcurl's own header, with which a large body would wait for the server's consent.
        headers_.reset(curl_.slist_append(nullptr, "Expect:"));
        for (const HttpHeaders* headers : {&request.headers, &request.credentials}) {
            for (const auto& [name, value] : *headers) {
                // Appending to a list that has a node returns the same first node, so headers_
                // goes on owning the whole list.
                curl_.slist_append(headers_.get(), (name + ": " + value).c_str());
            }
        }
        set(CURLOPT_HTTPHEADER, headers_.get());
    }

    // Receives the lines in order. Each status line starts head_ afresh, and the empty line
    // completes it only from status 200 up. A 100 followed by a 200 therefore leaves just the
    // headers of the 200.
    void add_head_line(std::string_view line) {
        if (is_head_complete_) return;  // A trailer.
        line = trim(line);
        if (line.starts_with("HTTP/")) {
            head_ = {.version = std::string(line.substr(0, line.find(' ')))};
            // libcurl gives the newer versions without a minor number: "HTTP/2" becomes
            // "HTTP/2.0", while "HTTP/1.1" stays.
            if (!contains(head_.version, ".")) head_.version += ".0";
        } else if (const auto colon = line.find(':'); colon != line.npos) {
            head_.headers.push_back({std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1)))});
        } else if (line.empty()) {
            long status = 0;
            curl_.easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
            head_.status = static_cast<int>(status);
            is_head_complete_ = status >= 200;
        }
    }

    void add_body(std::string_view bytes) { body_ += bytes; }

    // Advances taken_ rather than erasing the front, which would move the remaining bytes each
    // time. With 150 KiB buffered, the pieces are 64, 64 and 22 KiB. The reset at the end keeps
    // the rule that poll_body relies on: a body_ that is not empty has bytes left to take.
    std::string take_piece() {
        std::string piece = body_.substr(taken_, kLargestPiece);
        taken_ += piece.size();
        if (taken_ == body_.size()) {
            body_.clear();
            taken_ = 0;
        }
        return piece;
    }

    // Waits for network activity for at most the given time, then lets libcurl do what it can
    // without blocking; the callbacks run inside multi_perform. If the multi handle itself fails,
    // that counts as the end of the transfer, or the caller would poll forever.
    void advance(Duration patience) {
        curl_.multi_poll(multi_.get(), nullptr, 0, static_cast<int>(to_milliseconds(patience)), nullptr);
        int count = 0;
        if (curl_.multi_perform(multi_.get(), &count) != CURLM_OK) outcome_ = CURLE_FAILED_INIT;
        if (const CURLMsg* done = curl_.multi_info_read(multi_.get(), &count)) outcome_ = done->data.result;
    }

    /// Quick exit leaves a name lookup that is under way to a thread of libcurl's, which must find the library there.
    bool may_leave_name_lookup() const {
        curl_off_t looked_up = 0;
        curl_.easy_getinfo(easy_.get(), CURLINFO_NAMELOOKUP_TIME_T, &looked_up);
        // The time stays 0 until a name has been resolved. A transfer that has ended has no lookup
        // under way, unless the timeout cut it short.
        return looked_up == 0 && (!outcome_ || outcome_ == CURLE_OPERATION_TIMEDOUT);
    }

    // Needs outcome_ to be set. libcurl does not fill error_text_ for every failure, so the
    // general text for the code stands in.
    tl::unexpected<HttpError> failure(HttpError::Kind kind) const {
        if (outcome_ == CURLE_OK) return fail_with(HttpError{kind, "connection closed before the head was complete"});
        return fail_with(HttpError{kind, error_text_[0] != '\0' ? error_text_ : curl_.easy_strerror(*outcome_)});
    }

    // The order of the members matters. The handles and their deleters call into the library, so
    // library_ comes first and is released last. headers_ and error_text_ outlive easy_, which
    // points at both.
    const std::shared_ptr<const CurlLibrary> library_;
    const CurlLibrary& curl_ = *library_;
    HttpHead head_;
    bool is_head_complete_ = false;
    std::string body_;
    std::size_t taken_ = 0;
    std::optional<CURLcode> outcome_;
    char error_text_[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, decltype(curl_.slist_free_all)> headers_{nullptr, curl_.slist_free_all};
    std::unique_ptr<CURLM, decltype(curl_.multi_cleanup)> multi_{curl_.multi_init(), curl_.multi_cleanup};
    std::unique_ptr<CURL, decltype(curl_.easy_cleanup)> easy_{curl_.easy_init(), curl_.easy_cleanup};
};

}  // namespace

// The transfer is on the heap before start runs, because start gives libcurl the object's address
// for the callbacks.
HttpResult<std::unique_ptr<HttpTransfer>> start_http_transfer(const HttpRequest& request) {
    auto library = hold_curl_library();
    if (!library) return fail_with(HttpError{InvalidRequest, library.error()});

    auto transfer = std::make_unique<CurlTransfer>(*std::move(library));
    RETURN_IF_ERROR(transfer->start(request));
    return transfer;
}

}  // namespace quenlix::platform

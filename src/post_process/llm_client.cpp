/*
 * Sends chat completions and model list requests to a provider and turns the answers into values
 * or error texts. Both calls build a request with headers and credentials, send it, and then judge
 * the status before they read the body as JSON. Text quoted from a refusal has the key and the
 * user's words hidden before it goes into a log or an error. The state that chat calls share is
 * the set of endpoints known to refuse the reasoning members, which sits behind a lock.
 */
#include "post_process/llm_client.h"

#include <algorithm>

#include "base/json.h"
#include "base/log.h"
#include "base/product.h"
#include "base/text.h"
#include "base/url.h"
#include "platform/http.h"
#include "post_process/provider_messages.h"
#include "post_process/redaction.h"
#include "settings/logging.h"

namespace quenlix {
namespace {

using platform::HttpError;
using platform::HttpRequest;
using platform::HttpResponse;

constexpr Logger kLog{"quenlix_lib::llm_client"};

/// A shorter key is a placeholder for a server that wants none, and would match inside ordinary words.
constexpr std::size_t kShortestSecretKey = 8;

/// What a request holds that the log must not. Refusals are logged, and some servers quote the request in them.
struct Secrets {
    // These are views, so the key and the chat request they point into must outlive this object.
    std::string_view api_key;
    std::string_view user_content;
    std::string_view transcript;

    std::string hide_in(std::string_view refusal) const {
        std::vector<std::string_view> secrets;
        if (const auto key = trim(api_key); key.size() >= kShortestSecretKey) secrets.push_back(key);
        for (const std::string_view text : {user_content, transcript}) {
            // Trimmed, so that a quote without the surrounding white space still matches.
            if (!is_blank(text)) secrets.push_back(trim(text));
        }
        // The user's content holds the transcript, and goes first so that it is hidden whole.
        std::ranges::stable_sort(secrets, std::ranges::greater(), &std::string_view::size);
        return redact(refusal, secrets);
    }
};

std::string_view error_classes(HttpError::Kind kind) {
    using enum HttpError::Kind;
    // There is no default label, so a compiler can point out a kind that is added later and not
    // handled here.
    switch (kind) {
        case InvalidRequest: return "builder";
        case Connect: return "connect, request";
        case ConnectTimeout: return "connect, request, timeout";
        case Request: return "request";
        case Redirect: return "redirect";
        case Stalled: return "timeout";
        case Body: return "body";
        case Cancelled: break;
    }
    return "unknown";
}

std::string logged_as_error(std::string text) {
    kLog.error("{}", text);
    return text;
}

/// Describes the error and logs it, unless it is the caller's own cancellation.
std::string format_error_chain(std::string_view context, const HttpError& error) {
    // A stalled request with URL U and cause C reads "HTTP request failed (kind: timeout, url: U):
    // caused by: C". The error's own description is added only when there is neither a cause nor a
    // URL to tell it by.
    std::string text = fmt::format("{} (kind: {}{}{})", context, error_classes(error.kind),
                                   error.url.empty() ? "" : ", url: ", error.url);
    if (!error.cause.empty()) {
        text += fmt::format(": caused by: {}", error.cause);
    } else if (error.url.empty()) {
        text += fmt::format(": {}", error.description());
    }
    return error.kind == HttpError::Kind::Cancelled ? text : logged_as_error(std::move(text));
}

// Carries neither the body nor the parser's message, so the text of an answer does not reach the
// log this way.
tl::unexpected<std::string> decoding_failure(std::string_view context) {
    return fail_with(logged_as_error(fmt::format("{} (kind: decode): error decoding response body", context)));
}

// Drops trailing slashes, so "host/v1//" becomes "host/v1" and a path can be appended. For an
// empty URL or one of slashes alone, find_last_not_of gives npos, npos + 1 wraps to 0, and the
// result is empty.
std::string base_url_of(const PostProcessProvider& provider) {
    return provider.base_url.substr(0, provider.base_url.find_last_not_of('/') + 1);
}

/// A request that identifies the product and carries the provider's credentials.
Result<HttpRequest> build_http_request(std::string url, const std::string& website, const RequestLimits& limits,
                                       std::string_view provider_id, const std::string& api_key) {
    HttpRequest request{.url = std::move(url),
                        .headers = {{"Content-Type", "application/json"}, {"X-Title", std::string(kProductName)}},
                        .connect_timeout = limits.connect,
                        .stall_timeout = limits.silence};
    std::string user_agent = fmt::format("{}/1.0", kProductName);
    if (!website.empty()) {
        request.headers.push_back({"Referer", website});
        user_agent += fmt::format(" (+{})", website);
    }
    request.headers.push_back({"User-Agent", std::move(user_agent)});
    // Without a key the request is complete here, so the version header below goes out only
    // together with an Anthropic key.
    if (api_key.empty()) return request;

    const bool is_anthropic = provider_id == "anthropic";
    // Checked before the key is put into a header. The error names the kind of header but leaves
    // the key out.
    if (!platform::is_valid_header_value(api_key)) {
        return fail("Invalid {} header value: failed to parse header value",
                    is_anthropic ? "API key" : "authorization");
    }
    if (is_anthropic) {
        request.credentials = {{"x-api-key", api_key}};
        request.headers.push_back({"anthropic-version", "2023-06-01"});
    } else {
        request.credentials = {{"Authorization", "Bearer " + api_key}};
    }
    return request;
}

/// `name` stands for the request in the log, and `context` in an error.
Result<HttpResponse> send(const HttpRequest& request, std::string_view name, std::string_view context,
                          const Clock& clock, std::stop_token stop) {
    auto response = platform::send_request(request, clock, std::move(stop));
    // Only a failed exchange is an error at this point. A refusal such as status 401 comes back as
    // a normal response, and the callers must check it.
    if (!response) return fail_with(format_error_chain(context, response.error()));
    kLog.debug("{} response received with status {} over {} from {}", name, response->status_text(), response->version,
               url_for_log(response->url()));
    return std::move(*response);
}

/// The body of a refusal, or why it could not be read.
std::string read_refusal(HttpResponse& response, std::string_view context, const Secrets& secrets) {
    // A body that cannot be read gives the description of that failure as the text, so the caller
    // can still report the status next to it.
    const auto body = response.read_all();
    return body ? secrets.hide_in(to_valid_utf8(*body)) : format_error_chain(context, body.error());
}

Result<std::string> read_body(HttpResponse& response, std::string_view context) {
    auto body = response.read_all();
    if (!body) return fail_with(format_error_chain(context, body.error()));
    return std::move(*body);
}

Result<Json> read_json(HttpResponse& response, std::string_view context) {
    ASSIGN_OR_RETURN(const std::string body, read_body(response, context));
    auto json = parse_json(body);
    if (!json) return decoding_failure(context);
    return json;
}

// Has three outcomes: an error for a refusal or a body that does not decode, the content, or
// success without content when the answer is well formed but holds none.
Result<std::optional<std::string>> read_chat_content(HttpResponse& response, const Secrets& secrets) {
    if (!response.is_success()) {
        return fail("API request failed with status {}: {}", response.status_text(),
                    read_refusal(response, "Failed to read API error response", secrets));
    }
    constexpr std::string_view kContext = "Failed to parse API response";
    ASSIGN_OR_RETURN(const std::string body, read_body(response, kContext));
    auto completion = ChatCompletionResponse::decode(body);
    if (!completion) return decoding_failure(kContext);
    return std::move(completion->content);
}

}  // namespace

// An absent website becomes an empty string, for which no Referer is sent. The clock is kept by
// reference and must outlive the client.
LlmClient::LlmClient(const Distribution& distribution, const Clock& clock)
    : website_(distribution.links.contains("website") ? distribution.links.at("website") : ""),
      limits_(distribution.provider_limits),
      clock_(clock) {}

Result<std::optional<std::string>> LlmClient::send_chat_completion(const PostProcessProvider& provider,
                                                                   const std::string& api_key, const ChatRequest& chat,
                                                                   std::stop_token stop) {
    const std::string base_url = base_url_of(provider);
    const std::string url = base_url + "/chat/completions";
    kLog.debug("Sending chat completion request to: {}", url_for_log(url));
    ASSIGN_OR_RETURN(HttpRequest request, build_http_request(url, website_, limits_, provider.id, api_key));

    const Secrets secrets{api_key, chat.user_content, chat.transcript};
    // The model is part of the key because one server may accept the reasoning members for one
    // model and refuse them for another. The base URL has lost its trailing slashes, so variants
    // of it share an entry.
    const std::string endpoint = fmt::format("{}|{}", base_url, chat.model);
    // The lock is held for this lookup alone, not during the request, so other calls are not kept
    // waiting by a slow provider. Two calls may therefore both find the endpoint unlisted and both
    // retry; inserting it twice into a set does no harm.
    const bool has_overrides = chat.disable_reasoning && !reasoning_rejected_endpoints_.lock()->contains(endpoint);
    request.method = platform::HttpMethod::Post;
    request.body = chat_request_body(chat, has_overrides ? reasoning_disable_options(provider) : Json::object());
    ASSIGN_OR_RETURN(HttpResponse response, send(request, "Chat completion", "HTTP request failed", clock_, stop));

    // Only these two statuses suggest that the server disliked the body, so only they lead to a
    // second try. Another refusal, such as 401 or 500, goes straight to read_chat_content.
    if (has_overrides && (response.status == 400 || response.status == 422)) {
        // The rejection has to be read now, because the retry overwrites `response`.
        kLog.info(
            "Endpoint rejected request with reasoning disabled (status {}): {}. Retrying without reasoning fields",
            response.status_text(), read_refusal(response, "Failed to read reasoning rejection response", secrets));
        // Only the body changes; the URL, headers and credentials are used again.
        request.body = chat_request_body(chat, Json::object());
        ASSIGN_OR_RETURN(response, send(request, "Chat completion retry", "HTTP retry failed", clock_, stop));
        if (response.is_success()) {
            kLog.info("Retry without reasoning fields succeeded; '{}' (model '{}') will skip them from now on",
                      url_for_log(base_url), chat.model);
            // Remembered only after the retry succeeds. If that is refused too, the reasoning
            // members were not shown to be the cause, so the next call sends them again, and the
            // caller gets the retry's refusal rather than the first one.
            reasoning_rejected_endpoints_.lock()->insert(endpoint);
        }
    }
    return read_chat_content(response, secrets);
}

Result<std::vector<std::string>> LlmClient::fetch_provider_models(const PostProcessProvider& provider,
                                                                  const std::string& api_key,
                                                                  std::stop_token stop) const {
    const std::string url = base_url_of(provider) + "/models";
    kLog.debug("Fetching models from: {}", url_for_log(url));
    ASSIGN_OR_RETURN(const HttpRequest request, build_http_request(url, website_, limits_, provider.id, api_key));
    ASSIGN_OR_RETURN(HttpResponse response,
                     send(request, "Model list", "Failed to fetch models", clock_, std::move(stop)));
    if (!response.is_success()) {
        // Here a body that cannot be read replaces the whole error, status included, unlike in
        // read_chat_content.
        ASSIGN_OR_RETURN(const std::string refusal, read_body(response, "Failed to read model list error"));
        // No user text was sent with this request, so the key is the only secret to hide.
        return fail("Model list request failed ({}): {}", response.status_text(),
                    Secrets{api_key}.hide_in(to_valid_utf8(refusal)));
    }
    ASSIGN_OR_RETURN(const Json answer, read_json(response, "Failed to parse model list response"));
    return model_names(answer);
}

}  // namespace quenlix

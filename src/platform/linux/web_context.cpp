/*
 * Sets up the WebKit context that the program's views share and serves their content from within
 * the process. Requests for the two private schemes arrive in answer(), which passes them to the
 * serve_ callback and turns its result into a WebKit response. The first view fixes the context
 * and the automation setting, and later views are tied to it. With automation allowed, a driver is
 * handed these same views.
 */
#include "platform/linux/web_context.h"

#include "base/environment.h"
#include "base/product.h"

namespace quenlix::platform {
namespace {

GObjectHandle<WebKitSettings> page_settings() {
    GObjectHandle<WebKitSettings> settings(webkit_settings_new());
    // The pages are plain enough for software painting, which starts twice as fast and needs no GPU process.
    webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_javascript_can_access_clipboard(settings.get(), TRUE);
    webkit_settings_set_enable_page_cache(settings.get(), FALSE);
    return settings;
}

}  // namespace

// The schemes must match those that the constructor registers, or requests to these origins find
// no handler.
std::string_view origin_of(Protocol protocol) {
    return protocol == Protocol::Pages ? "quenlix://localhost" : "asset://localhost";
}

// Automation is decided last but still within the constructor, because create_view() reads the
// setting for the first view.
WebContext::WebContext(const fs::path& data_dir, std::function<WebResponse(const WebRequest&)> serve)
    : serve_(std::move(serve)) {
    const GObjectHandle<WebKitWebsiteDataManager> storage(webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", (data_dir / "cache").c_str(), nullptr));
    context_.reset(webkit_web_context_new_with_website_data_manager(storage.get()));
    // This model keeps the least in WebKit's caches.
    webkit_web_context_set_cache_model(context_.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

    register_protocol("quenlix", [](WebKitURISchemeRequest* request, gpointer self) {
        static_cast<WebContext*>(self)->answer(Protocol::Pages, request);
    });
    register_protocol("asset", [](WebKitURISchemeRequest* request, gpointer self) {
        static_cast<WebContext*>(self)->answer(Protocol::Files, request);
    });
    // Whoever sets this variable has already opened the pages to a debugger.
    if (get_environment("WEBKIT_INSPECTOR_SERVER")) allow_automation();
}

// The views share a process but not their settings, which are made anew for each one. A related
// view takes over the context of the first, so only the first is given one. The pointers stay in
// views_ for automation, and the front one must remain valid for as long as views are created.
WebKitWebView* WebContext::create_view(WebKitUserContentManager* content) {
    const auto settings = page_settings();
    // A related view lives in the first one's process, which saves about 80 MB.
    gpointer view = views_.empty() ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                                  "is-controlled-by-automation",
                                                  webkit_web_context_is_automation_allowed(context_.get()),
                                                  "user-content-manager", content, "settings", settings.get(), nullptr)
                                   : g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", views_.front(),
                                                  "user-content-manager", content, "settings", settings.get(), nullptr);
    return views_.emplace_back(WEBKIT_WEB_VIEW(view));
}

// WebKit gets a plain pointer to this object for its callbacks, so the object has to outlive the
// requests.
void WebContext::register_protocol(const char* scheme, WebKitURISchemeRequestCallback callback) {
    webkit_web_context_register_uri_scheme(context_.get(), scheme, callback, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_.get());
    // Without this, WebKit would treat the scheme as insecure, which blocks mixed content and
    // withholds some web features.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
}

void WebContext::answer(Protocol protocol, WebKitURISchemeRequest* request) const {
    SoupMessageHeaders* request_headers = webkit_uri_scheme_request_get_http_headers(request);
    // Media elements ask for parts of a file by this header. When it is absent the callback sees
    // an empty string, never null.
    const char* range = request_headers != nullptr ? soup_message_headers_get_one(request_headers, "Range") : nullptr;
    const WebResponse served = serve_({protocol, webkit_uri_scheme_request_get_uri(request), range ? range : ""});

    // Copies the body, because WebKit reads the stream after this method has returned and `served`
    // is gone.
    const Handle<GBytes, g_bytes_unref> bytes(g_bytes_new(served.body.data(), served.body.size()));
    const GObjectHandle<GInputStream> body(g_memory_input_stream_new_from_bytes(bytes.get()));
    const GObjectHandle<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(body.get(), std::ssize(served.body)));
    // No handle owns these headers, since the response takes them over below.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", served.content_type.c_str());
    for (const auto& [name, value] : served.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_response_set_status(response.get(), served.status, nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), served.content_type.c_str());
    // The request stays open until it is finished, so an early return added above would leave the
    // page waiting.
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void WebContext::allow_automation() {
    webkit_web_context_set_automation_allowed(context_.get(), TRUE);
    connect_signal(
        context_.get(), "automation-started", this,
        [](WebKitWebContext*, WebKitAutomationSession* session, WebContext* context) {
            const Handle<WebKitApplicationInfo, webkit_application_info_unref> info(webkit_application_info_new());
            webkit_application_info_set_name(info.get(), std::string(kProductName).c_str());
            webkit_automation_session_set_application_info(session, info.get());
            // The driver gets the existing views in turn, in place of new ones.
            context->views_given_to_automation_ = 0;
            // Connected anew for each session, with the count set back to zero, so a second
            // session starts at the first view again.
            connect_signal(session, "create-web-view", context, [](WebKitAutomationSession*, WebContext* self) {
                // With two views the calls yield the first, the second and then null, as no view
                // is created for the driver.
                const std::size_t index = self->views_given_to_automation_++;
                return index < self->views_.size() ? self->views_[index] : nullptr;
            });
        });
}

}  // namespace quenlix::platform

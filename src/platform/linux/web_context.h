#pragma once

#include <webkit2/webkit2.h>

#include "platform/desktop.h"
#include "platform/linux/glib.h"

namespace quenlix::platform {

/// What the web views share: their storage, the program's protocols and one web process. Main thread only.
class WebContext {
public:
    WebContext(const fs::path& data_dir, std::function<WebResponse(const WebRequest&)> serve);
    WebContext(const WebContext&) = delete;
    WebContext& operator=(const WebContext&) = delete;

    /// A floating reference, for a window to adopt.
    WebKitWebView* create_view(WebKitUserContentManager* content);

private:
    void register_protocol(const char* scheme, WebKitURISchemeRequestCallback callback);
    void answer(Protocol protocol, WebKitURISchemeRequest* request) const;
    void allow_automation();

    std::function<WebResponse(const WebRequest&)> serve_;
    GObjectHandle<WebKitWebContext> context_;
    std::vector<WebKitWebView*> views_;
    std::size_t views_given_to_automation_ = 0;
};

}  // namespace quenlix::platform

#pragma once

#include "platform/desktop.h"
#include "platform/windows/webview2/abi.h"

namespace quenlix::platform::webview2 {

/// The browser that all web views share, and the server of what they ask of the program. Main thread only.
class Runtime {
public:
    using Server = std::function<WebResponse(const WebRequest&)>;

    /// Waits for the browser to start. The error tells a user what to install.
    static Result<Runtime> start(const fs::path& data_folder, Server server);

    /// Waits for a new web view in the window.
    Result<ComPtr<Controller>> create_controller(HWND window) const;

    /// Answers the view's requests to the program's origins, which then never reach the network.
    Result<void> serve(View& view) const;

private:
    Runtime(ComPtr<Environment> environment, Server server)
        : environment_(std::move(environment)), server_(std::move(server)) {}

    Result<void> answer(WebResourceRequestedEventArgs& event) const;

    ComPtr<Environment> environment_;
    Server server_;
};

}  // namespace quenlix::platform::webview2

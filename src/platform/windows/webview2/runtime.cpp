/*
 * Starts the shared WebView2 environment, makes controllers for windows from it, and answers the
 * views' requests to the program's two origins from a callback instead of a network. Start-up
 * loads the loader library, then blocks in a message loop until the environment arrives. After
 * that, each request event is turned into a plain request, passed to the server function, and its
 * reply wrapped in a WebView2 response. The environment must therefore exist before any
 * controller, and a view must be served before it loads a page from these origins.
 */
#include "platform/windows/webview2/runtime.h"

#include "base/log.h"
#include "base/url.h"
#include "platform/system_info.h"
#include "platform/windows/webview2/calls.h"

#include <shlwapi.h>

namespace quenlix::platform {

// WebView2 lets us answer only for the web's own schemes. These names never leave the machine, and make the pages a
// secure context, which the clipboard demands.
std::string_view origin_of(Protocol protocol) {
    return protocol == Protocol::Pages ? "https://quenlix.localhost" : "https://quenlix-file.localhost";
}

namespace webview2 {
namespace {

constexpr Logger kLog{"quenlix_lib::window"};

// By its full path, so that no other folder can supply it. It stays loaded for good.
Result<CreateEnvironment*> load_loader() {
    ASSIGN_OR_RETURN(const auto executable, executable_path());
    const fs::path path = executable.parent_path() / "WebView2Loader.dll";
    const HMODULE loader = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const FARPROC entry = loader ? GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions") : nullptr;
    if (entry == nullptr) {
        // The error code is read and put into words before the message is built, since later calls
        // can overwrite the thread's last error.
        const std::string cause = system_error_text(GetLastError());
        return fail("{} could not be loaded. Put the x64 file of that name from Microsoft's WebView2 SDK there. {}",
                    path, cause);
    }
    return reinterpret_cast<CreateEnvironment*>(reinterpret_cast<void*>(entry));
}

Result<WebRequest> describe_request(WebResourceRequest& request) {
    ASSIGN_OR_RETURN(auto url, get_text(request, &WebResourceRequest::get_Uri));
    ASSIGN_OR_RETURN(const auto headers, get_object(request, &WebResourceRequest::get_Headers));
    // Whatever does not have the files origin counts as a page. That suffices because the filters
    // set in serve let only the two origins through. The check must come before the url is moved
    // into the result.
    const Protocol protocol = has_origin(url, origin_of(Protocol::Files)) ? Protocol::Files : Protocol::Pages;
    // Most requests carry no Range header. The failed lookup then becomes an empty text and does
    // not fail the request.
    return WebRequest{protocol, std::move(url),
                      get_text(*headers.Get(), &HttpRequestHeaders::GetHeader, L"Range").value_or("")};
}

std::wstring header_lines(const WebResponse& response) {
    // The length is that of the body in bytes. Lines are joined by a line break with none at the
    // end, so each further header brings its own in front.
    std::string lines =
        fmt::format("Content-Type: {}\r\nContent-Length: {}", response.content_type, response.body.size());
    for (const auto& [name, value] : response.headers) lines += fmt::format("\r\n{}: {}", name, value);
    return to_wide(lines);
}

}  // namespace

Result<Runtime> Runtime::start(const fs::path& data_folder, Server server) {
    ASSIGN_OR_RETURN(const auto create_environment, load_loader());
    auto environment = complete<ComPtr<Environment>, Environment*>(Environment::kCreatedId, [&](auto* created) {
        // The first null selects the installed runtime, the second the default options. The
        // temporary path lives until the call returns, which is long enough for its pointer.
        return create_environment(nullptr, fs::path(data_folder).make_preferred().c_str(), nullptr, created);
    });
    if (!environment) {
        return fail("the Microsoft Edge WebView2 Runtime could not be started. Install or repair it. {}",
                    environment.error());
    }
    return Runtime(std::move(*environment), std::move(server));
}

Result<ComPtr<Controller>> Runtime::create_controller(HWND window) const {
    return complete<ComPtr<Controller>, Controller*>(Controller::kCreatedId, [&](auto* created) {
        return environment_->CreateCoreWebView2Controller(window, created);
    });
}

Result<void> Runtime::serve(View& view) const {
    for (const Protocol protocol : {Protocol::Pages, Protocol::Files}) {
        const std::wstring pattern = to_wide(origin_of(protocol)) + L"/*";
        RETURN_IF_ERROR(to_result(view.AddWebResourceRequestedFilter(pattern.c_str(), kAllResources)));
    }
    // The handler keeps a pointer to this object, so the runtime must neither move nor be
    // destroyed while a served view can still raise events.
    return subscribe<WebResourceRequestedEventArgs>(view, [this](auto& event) {
        if (const auto done = answer(event); !done) kLog.error("Failed to answer the web view: {}", done.error());
    });
}

Result<void> Runtime::answer(WebResourceRequestedEventArgs& event) const {
    ASSIGN_OR_RETURN(const auto asked, get_object(event, &WebResourceRequestedEventArgs::get_Request));
    ASSIGN_OR_RETURN(const auto request, describe_request(*asked.Get()));
    // The server runs inside the event handler, so the view's request waits until it returns.
    const WebResponse response = server_(request);

    const auto release = [](IStream* stream) { stream->Release(); };
    // The stream holds its own copy of the body. Our reference is released on every way out,
    // including a failure to make the response.
    const std::unique_ptr<IStream, decltype(release)> body(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(response.body.data()), response.body.size()));
    if (!body) return system_failure(E_OUTOFMEMORY);
    ComPtr<WebResourceResponse> made;
    RETURN_IF_ERROR(to_result(
        environment_->CreateWebResourceResponse(body.get(), response.status, response.status < 400 ? L"OK" : L"Error",
                                                header_lines(response).c_str(), made.GetAddressOf())));
    return to_result(event.put_Response(made.Get()));
}

}  // namespace webview2
}  // namespace quenlix::platform

/*
 * Exports the function through which a program creates a WebView2 environment, and serves it with
 * a fake browser. Creating the environment and creating a view follow one path: the call returns
 * at once, and a posted job later invokes the handler with the new object. Requests from the test
 * run on the same thread and go to the view with the given title or, if they name no view, to a
 * window found by its class.
 */
#include <algorithm>
#include <list>

#include "base/crypto.h"
#include "base/environment.h"
#include "base/platform/windows/wide_text.h"
#include "support/webview2/fake_view.h"

// FAKE_WEBVIEW2_FAULT makes it a machine with "no_runtime", an "old_runtime", one on which "no_view" can be made, or
// one whose views have "no_settings".

namespace quenlix::testing {
namespace {

bool has_fault(std::string_view fault) {
    return get_environment("FAKE_WEBVIEW2_FAULT") == fault;
}

std::string read_all(IStream& stream) {
    std::string bytes;
    char buffer[4096];
    // A short read is not the end: reading goes on until a call fails or gives no bytes.
    for (ULONG size = 0; SUCCEEDED(stream.Read(buffer, sizeof(buffer), &size)) && size > 0;) bytes.append(buffer, size);
    return bytes;
}

/// Sends a window what the system would, as the system does: the asynchronous calls refuse messages such as
/// WM_SETTINGCHANGE, whose parameters may be pointers.
Json send_to_window(const Json& request) {
    const HWND window = FindWindowW(to_wide(request.at("window_class").get<std::string>()).c_str(), nullptr);
    DWORD_PTR result = 0;
    // False when there is no such window or it does not deal with the message within 5000
    // milliseconds.
    return window != nullptr && SendMessageTimeoutW(window, request.at("message"), request.at("wparam"),
                                                    request.at("lparam"), SMTO_NORMAL, 5000, &result) != 0;
}

class FakeBrowser {
public:
    FakeBrowser() {
        environment_->on<3>([this](HWND window, IUnknown* handler) {
            const HostHandler created(handler, L"6c4819f3-c9b7-4260-8127-c9f5bde7f68c");
            // Posted so that the handler runs after this call has returned, and not inside it.
            link_.post([this, window, created] { create_view(window, created); });
            return S_OK;
        });
        environment_->on<4>([](IStream* body, int status, LPCWSTR, LPCWSTR headers, void** response) {
            const Json content = {
                {"status", status}, {"headers", from_wide(headers)}, {"body", base64_encode(read_all(*body))}};
            // hand_out adds a reference for the caller, which keeps the response alive when the
            // temporary one here goes away.
            return make_response(content)->hand_out(response);
        });
    }

    void start(LPCWSTR data_folder, const HostHandler& created) {
        link_.send({{"data_folder", from_wide(data_folder)}});
        link_.post([this, created] { created.invoke(S_OK, environment_.get()); });
    }

private:
    void create_view(HWND window, const HostHandler& created) {
        if (has_fault("no_view")) return created.invoke(E_ABORT, nullptr);
        const auto age = has_fault("old_runtime")   ? FakeView::Age::Old
                         : has_fault("no_settings") ? FakeView::Age::Broken
                                                    : FakeView::Age::Current;
        // A list does not move its elements as it grows, which the views need because their slot
        // functions hold their address.
        created.invoke(S_OK, views_.emplace_back(window, link_, age).controller());
    }

    Json answer(const Json& request) {
        if (!request.contains("view")) return send_to_window(request);
        const auto view = std::ranges::find(views_, request.at("view").get<std::string>(), &FakeView::title);
        // The first view with the title answers; an unknown title gives null.
        return view == views_.end() ? Json() : view->perform(request);
    }

    ComObject::Reference environment_ = ComObject::create();
    std::list<FakeView> views_;
    // Declared last, so the environment and the list of views exist before the link starts
    // receiving.
    TestLink link_{std::bind_front(&FakeBrowser::answer, this)};
};

}  // namespace

extern "C" __declspec(dllexport) HRESULT
    CreateCoreWebView2EnvironmentWithOptions(LPCWSTR, LPCWSTR data_folder, IUnknown*, IUnknown* handler) {
    APTTYPE apartment;
    APTTYPEQUALIFIER qualifier;
    // Handlers are invoked through the message loop of the calling thread, so a thread outside a
    // single-threaded apartment is turned away.
    if (FAILED(CoGetApartmentType(&apartment, &qualifier)) || apartment == APTTYPE_MTA) return CO_E_NOTINITIALIZED;
    if (has_fault("no_runtime")) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

    // Made by the first call that gets this far and shared by later ones, so its jobs run on that
    // first caller's thread.
    static auto* const browser = new FakeBrowser;
    browser->start(data_folder, HostHandler(handler, L"4e8a3389-c9d8-4bd2-b6b5-124fee6cc14d"));
    return S_OK;
}

}  // namespace quenlix::testing

#pragma once

#include <cstdint>

#include "platform/windows/win32.h"

#include <wrl/client.h>

// The little of WebView2 that we call, as of SDK 1.0.1150. Published COM interfaces never change, so each method is
// named by its slot in the interface's table. Type names drop the prefix ICoreWebView2.

namespace quenlix::platform::webview2 {

using Microsoft::WRL::ComPtr;

/// The start of every COM object. Only pointers to it exist.
class Interface {
public:
    HRESULT QueryInterface(REFIID id, void** object) { return call<0>(&id, object); }
    ULONG AddRef() { return call<1>(); }
    ULONG Release() { return call<2>(); }

protected:
    template <int slot, typename... Arguments>
    HRESULT call(Arguments... arguments) {
        return reinterpret_cast<HRESULT (*)(Interface*, Arguments...)>(methods_[slot])(this, arguments...);
    }

private:
    void (*const* methods_)();
};

/// An interface that we implement: IUnknown and one more method, in the order of its table.
template <typename... Arguments>
struct Handler {
    virtual HRESULT QueryInterface(REFIID id, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT Invoke(Arguments... arguments) = 0;

protected:
    ~Handler() = default;
};

using EventToken = std::int64_t;

struct Colour {
    BYTE alpha, red, green, blue;
};

inline constexpr int kProgrammaticFocus = 0;
inline constexpr int kAllResources = 0;

struct Settings : Interface {
    HRESULT put_IsStatusBarEnabled(BOOL enabled) { return call<10>(enabled); }
    HRESULT put_AreDevToolsEnabled(BOOL enabled) { return call<12>(enabled); }
    HRESULT put_AreDefaultContextMenusEnabled(BOOL enabled) { return call<14>(enabled); }
    HRESULT put_IsZoomControlEnabled(BOOL enabled) { return call<18>(enabled); }
};

struct Settings3 : Settings {
    static constexpr IID kId{0xfdb5ab74, 0xaf33, 0x4854, {0x84, 0xf0, 0x0a, 0x63, 0x1d, 0xeb, 0x5e, 0xba}};

    HRESULT put_AreBrowserAcceleratorKeysEnabled(BOOL enabled) { return call<24>(enabled); }
};

struct HttpRequestHeaders : Interface {
    HRESULT GetHeader(LPCWSTR name, LPWSTR* value) { return call<3>(name, value); }
};

struct WebResourceRequest : Interface {
    HRESULT get_Uri(LPWSTR* uri) { return call<3>(uri); }
    HRESULT get_Headers(HttpRequestHeaders** headers) { return call<9>(headers); }
};

struct WebResourceResponse : Interface {};

struct WebResourceRequestedEventArgs : Interface {
    static constexpr IID kHandlerId{0xab00b74c, 0x15f1, 0x4646, {0x80, 0xe8, 0xe7, 0x63, 0x41, 0xd2, 0x5d, 0x71}};

    HRESULT get_Request(WebResourceRequest** request) { return call<3>(request); }
    HRESULT put_Response(WebResourceResponse* response) { return call<5>(response); }
};

struct WebMessageReceivedEventArgs : Interface {
    static constexpr IID kHandlerId{0x57213f19, 0x00e6, 0x49fa, {0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2}};

    HRESULT get_Source(LPWSTR* source) { return call<3>(source); }
    HRESULT TryGetWebMessageAsString(LPWSTR* message) { return call<5>(message); }
};

struct NavigationStartingEventArgs : Interface {
    static constexpr IID kHandlerId{0x9adbe429, 0xf36d, 0x432b, {0x9d, 0xdc, 0xf8, 0x88, 0x1f, 0xbd, 0x76, 0xe3}};

    HRESULT get_Uri(LPWSTR* uri) { return call<3>(uri); }
    HRESULT put_Cancel(BOOL cancel) { return call<8>(cancel); }
};

struct NewWindowRequestedEventArgs : Interface {
    static constexpr IID kHandlerId{0xd4c185fe, 0xc81c, 0x4989, {0x97, 0xaf, 0x2d, 0x3f, 0xa7, 0xab, 0x56, 0x51}};

    HRESULT put_Handled(BOOL handled) { return call<6>(handled); }
};

/// ICoreWebView2 itself.
struct View : Interface {
    template <typename EventArgs>
    using On = Handler<View*, EventArgs*>;
    using ScriptHandler = Handler<HRESULT, LPCWSTR>;

    static constexpr IID kScriptAddedId{0xb99369f3, 0x9b11, 0x47b5, {0xbc, 0x6f, 0x8e, 0x78, 0x95, 0xfc, 0xea, 0x17}};
    static constexpr IID kScriptRunId{0x49511172, 0xcc67, 0x4bca, {0x99, 0x23, 0x13, 0x71, 0x12, 0xf4, 0xc4, 0xcc}};

    HRESULT get_Settings(Settings** settings) { return call<3>(settings); }
    HRESULT Navigate(LPCWSTR uri) { return call<5>(uri); }
    HRESULT AddScriptToExecuteOnDocumentCreated(LPCWSTR script, ScriptHandler* added) {
        return call<27>(script, added);
    }
    HRESULT ExecuteScript(LPCWSTR script, ScriptHandler* run) { return call<29>(script, run); }
    HRESULT AddWebResourceRequestedFilter(LPCWSTR pattern, int context) { return call<57>(pattern, context); }

    // add_NavigationStarting and so on, told apart by their handlers.
    HRESULT add(On<NavigationStartingEventArgs>* handler, EventToken* token) { return call<7>(handler, token); }
    HRESULT add(On<WebMessageReceivedEventArgs>* handler, EventToken* token) { return call<34>(handler, token); }
    HRESULT add(On<NewWindowRequestedEventArgs>* handler, EventToken* token) { return call<44>(handler, token); }
    HRESULT add(On<WebResourceRequestedEventArgs>* handler, EventToken* token) { return call<55>(handler, token); }
};

struct Controller : Interface {
    static constexpr IID kCreatedId{0x6c4819f3, 0xc9b7, 0x4260, {0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c}};

    HRESULT put_IsVisible(BOOL visible) { return call<4>(visible); }
    HRESULT put_Bounds(RECT bounds) { return call<6>(bounds); }
    HRESULT MoveFocus(int reason) { return call<12>(reason); }
    HRESULT NotifyParentWindowPositionChanged() { return call<23>(); }
    HRESULT Close() { return call<24>(); }
    HRESULT get_CoreWebView2(View** view) { return call<25>(view); }
};

struct Controller2 : Controller {
    static constexpr IID kId{0xc979903e, 0xd4ca, 0x4228, {0x92, 0xeb, 0x47, 0xee, 0x3f, 0xa9, 0x6e, 0xab}};

    HRESULT put_DefaultBackgroundColor(Colour colour) { return call<27>(colour); }
};

struct Environment : Interface {
    static constexpr IID kCreatedId{0x4e8a3389, 0xc9d8, 0x4bd2, {0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d}};

    HRESULT CreateCoreWebView2Controller(HWND parent, Handler<HRESULT, Controller*>* created) {
        return call<3>(parent, created);
    }
    HRESULT CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                      WebResourceResponse** response) {
        return call<4>(content, status, reason, headers, response);
    }
};

/// The loader's export CreateCoreWebView2EnvironmentWithOptions.
using CreateEnvironment = HRESULT(LPCWSTR browser_folder, LPCWSTR user_data_folder, IUnknown* options,
                                  Handler<HRESULT, Environment*>* created);

}  // namespace quenlix::platform::webview2

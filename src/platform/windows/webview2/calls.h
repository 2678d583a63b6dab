#pragma once

#include "base/platform/windows/wide_text.h"
#include "platform/windows/webview2/callback.h"

#include <objbase.h>

// WebView2's conventions of calling, turned into ours.

namespace quenlix::platform::webview2 {

/// Calls a method whose last parameter receives a text.
template <typename Object, typename Method, typename... Arguments>
Result<std::string> get_text(Object& object, Method method, Arguments... arguments) {
    wchar_t* received = nullptr;
    const HRESULT status = (object.*method)(arguments..., &received);
    const Handle<wchar_t, CoTaskMemFree> text(received);
    if (FAILED(status) || !text) return system_failure(FAILED(status) ? status : E_POINTER);
    return from_wide(text.get());
}

/// Calls a method whose one parameter receives an object.
template <typename Object, typename Received>
Result<ComPtr<Received>> get_object(Object& object, HRESULT (Object::*method)(Received**)) {
    ComPtr<Received> received;
    RETURN_IF_ERROR(to_result((object.*method)(received.GetAddressOf())));
    if (!received) return system_failure(E_POINTER);
    return received;
}

/// A later version of an object's interface, which an old runtime lacks.
template <typename Later>
Result<ComPtr<Later>> upgrade(Interface& object) {
    ComPtr<Later> later;
    RETURN_IF_ERROR(to_result(object.QueryInterface(Later::kId, reinterpret_cast<void**>(later.GetAddressOf()))));
    return later;
}

/// Calls the function for each event of this kind until the view is closed.
template <typename EventArgs>
Result<void> subscribe(View& view, std::function<void(EventArgs&)> function) {
    const auto handler = Callback<View*, EventArgs*>::create(
        EventArgs::kHandlerId, [function = std::move(function)](View*, EventArgs* event) { function(*event); });
    EventToken token = 0;
    return to_result(view.add(handler.Get(), &token));
}

}  // namespace quenlix::platform::webview2

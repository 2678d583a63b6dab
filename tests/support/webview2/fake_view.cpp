/*
 * Plays the part of one web view and its controller: calls from the program are recorded in a JSON
 * state or sent to the test, and requests from the test become events on the handlers the program
 * has subscribed. An event object is built for the occasion and passed to the handler
 * synchronously, so whatever the handler sets on it can be read as soon as invoke returns. The
 * slot functions capture the FakeView itself, so it must stay at one address while its COM objects
 * can still be called.
 */
#include "support/webview2/fake_view.h"

#include <algorithm>

#include "base/platform/windows/wide_text.h"

namespace quenlix::testing {
namespace {

// The last of the 64 slots, clear of those that the fake defines for the program. make_response
// fills it and fetch calls it directly.
constexpr int kContentSlot = 63;

// Taken by value in slot 27, so the size and the order of the bytes must match what the caller
// passes.
struct Colour {
    BYTE alpha, red, green, blue;
};

std::string title_of(HWND window) {
    wchar_t title[64];
    // Titles are cut to 63 characters, as the buffer also holds the terminator. A window without a
    // title gives length 0 and so an empty string.
    return from_wide({title, static_cast<std::size_t>(GetWindowTextW(window, title, ARRAYSIZE(title)))});
}

// Gives left, top, width and height: a rectangle from (10, 20) to (110, 70) becomes [10, 20, 100,
// 50].
Json to_json(const RECT& area) {
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

auto subscriber(HostHandler& kept, const wchar_t* id) {
    // The handler is kept by reference to the member, so a second subscription replaces the first,
    // which is why one fixed token is enough.
    return [&kept, id](IUnknown* handler, std::int64_t* token) {
        kept = HostHandler(handler, id);
        *token = 1;
        return S_OK;
    };
}

auto flag_setter(bool& flag) {
    return [&flag](BOOL value) {
        flag = value;
        return S_OK;
    };
}

std::vector<const wchar_t*> later_version(FakeView::Age age, const wchar_t* id) {
    // With no ids, the object answers E_NOINTERFACE when the program asks for the later interface.
    if (age == FakeView::Age::Old) return {};
    return {id};
}

}  // namespace

ComObject::Reference make_response(Json content) {
    auto response = ComObject::create();
    response->on<kContentSlot>([content = std::move(content)](Json* copy) {
        *copy = content;
        return S_OK;
    });
    return response;
}

// The order of the members matters: make_controller puts view_ into a slot, so the view must be
// built first, and the state, filters and handlers that the view's slots use are declared before
// both.
FakeView::FakeView(HWND window, TestLink& link, Age age)
    : window_(window),
      link_(link),
      title_(title_of(window)),
      view_(make_view(age)),
      controller_(make_controller(age)) {}

// The name is kept as a bare pointer, so it must outlive the view, as the string literals passed
// here do.
std::function<HRESULT(BOOL)> FakeView::switch_setter(const char* name) {
    return [this, name](BOOL value) {
        state_[name] = value != FALSE;
        return S_OK;
    };
}

ComObject::Reference FakeView::make_settings(Age age) {
    auto settings = ComObject::create(later_version(age, L"fdb5ab74-af33-4854-84f0-0a631deb5eba"));
    settings->on<10>(switch_setter("status_bar"));
    settings->on<12>(switch_setter("dev_tools"));
    settings->on<14>(switch_setter("context_menus"));
    settings->on<18>(switch_setter("zoom_control"));
    settings->on<24>(switch_setter("accelerator_keys"));
    return settings;
}

ComObject::Reference FakeView::make_view(Age age) {
    auto view = ComObject::create();
    if (age == FakeView::Age::Broken) {
        view->on<3>([](void**) { return E_NOINTERFACE; });
    } else {
        view->on<3>(object_getter(make_settings(age)));
    }
    view->on<5>([this](LPCWSTR url) {
        // The script is read when the call is made, not when the job runs. A script added just
        // before, whose job is still waiting, is therefore left out of this navigation. The URL is
        // copied because the caller's pointer need not last until then.
        link_.post([this, url = from_wide(url), script = state_.value("initial_script", "")] {
            // The program's navigation handler is asked first, and a navigation it cancels is not
            // reported to the test.
            if (is_navigation_allowed(url)) link_.send({{"view", title_}, {"url", url}, {"initial_script", script}});
        });
        return S_OK;
    });
    view->on<7>(subscriber(on_navigation_, L"9adbe429-f36d-432b-9ddc-f8881fbd76e3"));
    // The script counts only once this has completed.
    view->on<27>([this](LPCWSTR script, IUnknown* handler) {
        // Wrapping the handler now, not in the job, finds a wrong id during the call itself and
        // keeps the handler alive until the job has run.
        const HostHandler added(handler, L"b99369f3-9b11-47b5-bc6f-8e7895fcea17");
        link_.post([this, added, script = from_wide(script)] {
            state_["initial_script"] = script;
            added.invoke(S_OK, L"1");
        });
        return S_OK;
    });
    view->on<29>([this](LPCWSTR script, IUnknown* handler) {
        // The test learns of the script at once, while the program gets its completion later,
        // through the message loop, with the fixed result "null".
        link_.send({{"view", title_}, {"script", from_wide(script)}});
        link_.post(
            [run = HostHandler(handler, L"49511172-cc67-4bca-9923-137112f4c4cc")] { run.invoke(S_OK, L"null"); });
        return S_OK;
    });
    view->on<34>(subscriber(on_message_, L"57213f19-00e6-49fa-8e07-898ea01ecbd2"));
    view->on<44>(subscriber(on_new_window_, L"d4c185fe-c81c-4989-97af-2d3fa7ab5651"));
    view->on<55>(subscriber(on_request_, L"ab00b74c-15f1-4646-80e8-e76341d25d71"));
    view->on<57>([this](LPCWSTR pattern, int context) {
        const std::string text = from_wide(pattern);
        if (context == 0 && text.ends_with('*')) filters_.push_back(text.substr(0, text.size() - 1));
        return S_OK;
    });
    return view;
}

ComObject::Reference FakeView::make_controller(Age age) {
    auto controller = ComObject::create(later_version(age, L"c979903e-d4ca-4228-92eb-47ee3fa96eab"));
    controller->on<4>(switch_setter("view_visible"));
    controller->on<6>([this](RECT bounds) {
        state_["view_bounds"] = to_json(bounds);
        return S_OK;
    });
    controller->on<12>([this](int) {
        state_["focus_moves"] = state_["focus_moves"].get<int>() + 1;
        return S_OK;
    });
    controller->on<23>([] { return S_OK; });
    controller->on<24>([] { return S_OK; });
    controller->on<25>(object_getter(view_));
    controller->on<27>([this](Colour colour) {
        state_["background"] = {colour.alpha, colour.red, colour.green, colour.blue};
        return S_OK;
    });
    return controller;
}

Json FakeView::perform(const Json& request) {
    const std::string action = request.at("action");
    // Answered before the URL is read, since a description needs none and at() throws on a missing
    // key.
    if (action == "describe") return describe();
    const std::string url = request.at("url");
    if (action == "post") return post_message(url, request.at("message"));
    if (action == "fetch") return fetch(url, request.at("range"));
    return action == "navigate" ? is_navigation_allowed(url) : is_new_window_allowed(url);
}

Json FakeView::describe() const {
    RECT bounds{};
    GetWindowRect(window_, &bounds);
    const LONG style = GetWindowLongW(window_, GWL_EXSTYLE);
    Json description = state_;
    description.update({{"bounds", to_json(bounds)},
                        {"visible", IsWindowVisible(window_) != FALSE},
                        {"foreground", GetForegroundWindow() == window_},
                        {"topmost", (style & WS_EX_TOPMOST) != 0},
                        {"can_activate", (style & WS_EX_NOACTIVATE) == 0}});
    return description;
}

Json FakeView::post_message(const std::string& source, const std::string& message) const {
    const auto event = ComObject::create();
    event->on<3>(text_getter(source));
    event->on<5>(text_getter(message));
    on_message_.invoke(view_.get(), event.get());
    return nullptr;
}

/// Null when the request would go to the network.
Json FakeView::fetch(const std::string& url, const std::string& range) const {
    // Without a matching filter the handler is not called at all, as the real browser raises the
    // event only for filtered addresses.
    if (std::ranges::none_of(filters_, [&](const std::string& start) { return url.starts_with(start); }))
        return nullptr;

    const auto headers = ComObject::create();
    headers->on<3>([range](LPCWSTR name, LPWSTR* value) {
        // "Range" is the one header that can be found, and only when the test gave a range; the
        // name is compared with its case.
        if (range.empty() || from_wide(name) != "Range") return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
        return text_getter(range)(value);
    });
    const auto request = ComObject::create();
    request->on<3>(text_getter(url));
    request->on<9>(object_getter(headers));

    Json content;
    const auto event = ComObject::create();
    event->on<3>(object_getter(request));
    event->on<5>([&content](void*** response) {
        // The response is a pointer to a pointer to its slot table, so this calls slot 63, which
        // copies the content out before the handler goes on. If the handler sets no response,
        // content stays null.
        return reinterpret_cast<HRESULT (*)(void*, Json*)>((*response)[kContentSlot])(response, &content);
    });
    on_request_.invoke(view_.get(), event.get());
    return content;
}

bool FakeView::is_navigation_allowed(const std::string& url) const {
    // Stays false when no handler is subscribed, so the navigation is then allowed.
    bool cancelled = false;
    const auto event = ComObject::create();
    event->on<3>(text_getter(url));
    event->on<8>(flag_setter(cancelled));
    on_navigation_.invoke(view_.get(), event.get());
    return !cancelled;
}

bool FakeView::is_new_window_allowed(const std::string& url) const {
    bool handled = false;
    const auto event = ComObject::create();
    event->on<3>(text_getter(url));
    event->on<6>(flag_setter(handled));
    on_new_window_.invoke(view_.get(), event.get());
    return !handled;
}

}  // namespace quenlix::testing

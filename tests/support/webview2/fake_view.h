#pragma once

#include "support/webview2/com_object.h"
#include "support/webview2/test_link.h"

namespace quenlix::testing {

/// A web view without a page: it tells the test what the program has it run, and does what the test says a page does.
class FakeView {
public:
    /// An old runtime has only the first version of each interface. A broken one cannot give a view's settings.
    enum class Age { Current, Old, Broken };

    FakeView(HWND window, TestLink& link, Age age);

    const std::string& title() const { return title_; }
    ComObject* controller() const { return controller_.get(); }

    Json perform(const Json& request);

private:
    ComObject::Reference make_settings(Age age);
    ComObject::Reference make_view(Age age);
    ComObject::Reference make_controller(Age age);

    /// A method that keeps its switch in the state.
    std::function<HRESULT(BOOL)> switch_setter(const char* name);

    Json describe() const;
    Json post_message(const std::string& source, const std::string& message) const;
    Json fetch(const std::string& url, const std::string& range) const;
    bool is_navigation_allowed(const std::string& url) const;
    bool is_new_window_allowed(const std::string& url) const;

    HWND window_;
    TestLink& link_;
    std::string title_;
    Json state_ = {{"view_visible", true}, {"focus_moves", 0}};
    std::vector<std::string> filters_;
    HostHandler on_navigation_, on_message_, on_new_window_, on_request_;
    ComObject::Reference view_;
    ComObject::Reference controller_;
};

/// A response is opaque to the program, so the fake keeps its content in a slot of its own.
ComObject::Reference make_response(Json content);

}  // namespace quenlix::testing

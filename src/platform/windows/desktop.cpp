#include "platform/desktop.h"

#include "base/channel.h"
#include "base/platform/windows/wide_text.h"
#include "platform/windows/registry.h"
#include "platform/windows/system_theme.h"
#include "platform/windows/win32_web_window.h"

#include <commctrl.h>
#include <shellscalingapi.h>

namespace quenlix::platform {
namespace {

constexpr UINT kRunJobs = WM_APP;

std::optional<Monitor> describe_monitor(HMONITOR monitor) {
    MONITORINFO info{.cbSize = sizeof(MONITORINFO)};
    if (!GetMonitorInfoW(monitor, &info)) return std::nullopt;
    const RECT& area = info.rcMonitor;
    Monitor described{{area.left, area.top, area.right - area.left, area.bottom - area.top}};
    if (UINT dpi = 0, vertical = 0; SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi, &vertical))) {
        described.scale_factor = static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI;
    }
    return described;
}

PCWSTR icon_of(Question::Kind kind) {
    switch (kind) {
        case Question::Kind::Warning: return TD_WARNING_ICON;
        case Question::Kind::Error: return TD_ERROR_ICON;
        default: return TD_INFORMATION_ICON;
    }
}

/// Returns when the user has answered. Messages are dispatched meanwhile.
bool confirm(HWND owner, const Question& question) {
    const std::wstring title = to_wide(question.title);
    const std::wstring message = to_wide(question.message);
    const std::wstring yes = to_wide(question.yes_label);
    const std::wstring no = to_wide(question.no_label);
    // "No" is the cancel button, so that Escape, Alt+F4 and the close box answer it, also where the system only
    // lets a dialog be cancelled through such a button.
    const TASKDIALOG_BUTTON buttons[] = {{IDYES, yes.c_str()}, {IDCANCEL, no.c_str()}};
    TASKDIALOGCONFIG dialog{
        .cbSize = sizeof(TASKDIALOGCONFIG),
        .hwndParent = owner,
        .dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW,
        .pszWindowTitle = title.c_str(),
        .pszContent = message.c_str(),
        .cButtons = ARRAYSIZE(buttons),
        .pButtons = buttons,
        .nDefaultButton = IDCANCEL,
    };
    dialog.pszMainIcon = icon_of(question.kind);
    int pressed = IDCANCEL;
    return SUCCEEDED(TaskDialogIndirect(&dialog, &pressed, nullptr, nullptr)) && pressed == IDYES;
}

class Win32Desktop final : public Desktop {
public:
    static Result<std::unique_ptr<Desktop>> create(DesktopOptions options) {
        auto desktop = std::make_unique<Win32Desktop>();
        desktop->on_theme_changed_ = std::move(options.on_theme_changed);
        ASSIGN_OR_RETURN(desktop->runtime_, webview2::Runtime::start(options.webview_dir, std::move(options.serve)));
        ASSIGN_OR_RETURN(desktop->window_,
                         NativeWindow::create({.class_name = L"QuenlixDesktop"},
                                              std::bind_front(&Win32Desktop::handle_message, desktop.get())));
        return desktop;
    }

    // Through a window, so that jobs also run while a menu or a dialog is open or a window is dragged.
    void post(Job job) override {
        jobs_.send(std::move(job));
        if (!wake_up_posted_.exchange(true)) wake_up();
    }

    void run() override {
        is_running_ = true;
        wake_up();
        run_message_loop();
    }

    void quit() override {
        post([] { PostQuitMessage(0); });
    }

    Result<std::unique_ptr<WebWindow>> create_window(WindowOptions options) override {
        const bool is_main = options.kind == WindowKind::Main;
        ASSIGN_OR_RETURN(auto window, Win32WebWindow::create(std::move(options), *runtime_, *this));
        if (is_main) main_window_ = window.get();
        return window;
    }

    void ask(const Question& question, std::function<void(bool)> answer) override {
        post([this, question, answer = std::move(answer)] {
            const Win32WebWindow* owner = main_window_;
            answer(confirm(owner != nullptr ? owner->handle() : nullptr, question));
        });
    }

    std::vector<Monitor> monitors() const override {
        std::vector<Monitor> monitors;
        const auto add = [](HMONITOR monitor, HDC, RECT*, LPARAM list) -> BOOL {
            const auto described = describe_monitor(monitor);
            if (described) reinterpret_cast<std::vector<Monitor>*>(list)->push_back(*described);
            return TRUE;
        };
        EnumDisplayMonitors(nullptr, nullptr, add, reinterpret_cast<LPARAM>(&monitors));
        return monitors;
    }

    std::optional<Monitor> primary_monitor() const override {
        return describe_monitor(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
    }

    std::optional<std::uint32_t> text_scale_percent() const override {
        return RegistryValue{HKEY_CURRENT_USER, LR"(Software\Microsoft\Accessibility)", L"TextScaleFactor"}
            .read_number();
    }

    bool system_uses_light_theme() const override {
        const Win32WebWindow* window = main_window_;
        return SystemTheme::read().light_task_bar.value_or(window != nullptr && window->is_light());
    }

private:
    void wake_up() {
        if (!PostMessageW(window_->handle(), kRunJobs, 0, 0)) wake_up_posted_ = false;
    }

    // The next wake-up is posted before the job runs, because the job may stay in a dialog's message loop.
    void run_next_job() {
        wake_up_posted_ = false;
        const auto job = jobs_.try_receive();
        if (!job) return;
        if (!wake_up_posted_.exchange(true)) wake_up();
        run_guarded(*job);
    }

    void notice_theme_change() {
        const SystemTheme theme = SystemTheme::read();
        if (std::exchange(theme_, theme) == theme) return;
        post(std::bind_front(on_theme_changed_, theme.light_windows ? WindowTheme::Light : WindowTheme::Dark));
    }

    std::optional<LRESULT> handle_message(UINT message, WPARAM wparam, LPARAM) {
        switch (message) {
            case kRunJobs:
                // Messages are dispatched while a web view is made, but the program is not yet whole then.
                if (is_running_) run_next_job();
                return 0;
            case WM_SETTINGCHANGE: notice_theme_change(); return 0;
            case WM_ENDSESSION:
                if (wparam) quit();
                return 0;
            // No user can close this window: it is an installer or taskkill asking the program to end.
            case WM_CLOSE: quit(); return 0;
            default: return std::nullopt;
        }
    }

    ComApartment apartment_;
    std::function<void(WindowTheme)> on_theme_changed_;
    SystemTheme theme_ = SystemTheme::read();
    std::optional<webview2::Runtime> runtime_;
    std::atomic<const Win32WebWindow*> main_window_ = nullptr;
    Channel<Job> jobs_;
    std::atomic<bool> wake_up_posted_ = false;
    bool is_running_ = false;
    std::unique_ptr<NativeWindow> window_;
};

}  // namespace

Result<std::unique_ptr<Desktop>> create_desktop(DesktopOptions options) {
    return Win32Desktop::create(std::move(options));
}

}  // namespace quenlix::platform

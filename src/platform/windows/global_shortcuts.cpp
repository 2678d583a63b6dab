#include "platform/global_shortcuts.h"

#include <map>

#include "platform/windows/message_thread.h"

namespace quenlix::platform {
namespace {

constexpr UINT_PTR kReleaseTimer = 1;
constexpr UINT kReleasePollMilliseconds = 10;

UINT modifiers_of(const Shortcut& shortcut) {
    return (shortcut.ctrl ? MOD_CONTROL : 0) | (shortcut.alt ? MOD_ALT : 0) | (shortcut.shift ? MOD_SHIFT : 0) |
           (shortcut.super ? MOD_WIN : 0);
}

int id_of(const Shortcut& shortcut) {
    return static_cast<int>(modifiers_of(shortcut) << 8 | shortcut.key.virtual_key);
}

/// The system tells only of a hot key's press, so the key is watched from then on until it is up.
class HotKeys final : public GlobalShortcuts {
public:
    explicit HotKeys(Handler handler) : handler_(std::move(handler)) {}

    ~HotKeys() override {
        if (!thread_) return;
        thread_->run([this] {
            for (const auto& [id, shortcut] : std::exchange(registered_, {})) UnregisterHotKey(thread_->window(), id);
            held_.clear();
            KillTimer(thread_->window(), kReleaseTimer);
        });
    }

    Result<void> start() {
        ASSIGN_OR_RETURN(thread_,
                         MessageThread::start(L"QuenlixHotKeyWindow", std::bind_front(&HotKeys::handle_message, this)));
        return {};
    }

    Result<void> add(const Shortcut& shortcut) override {
        return thread_->run([&]() -> Result<void> {
            // The two Enter keys, for example, are one to the system.
            if (const auto same = registered_.find(id_of(shortcut)); same != registered_.end()) {
                return fail("the system cannot tell it from '{}'", to_string(same->second));
            }
            if (!RegisterHotKey(thread_->window(), id_of(shortcut), modifiers_of(shortcut) | MOD_NOREPEAT,
                                shortcut.key.virtual_key)) {
                if (GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED) return fail("another program has registered it");
                return system_failure();
            }
            registered_.emplace(id_of(shortcut), shortcut);
            return {};
        });
    }

    Result<void> remove(const Shortcut& shortcut) override {
        return thread_->run([&]() -> Result<void> {
            if (!UnregisterHotKey(thread_->window(), id_of(shortcut))) return system_failure();
            registered_.erase(id_of(shortcut));
            return {};
        });
    }

private:
    std::optional<LRESULT> handle_message(UINT message, WPARAM wparam, LPARAM) {
        switch (message) {
            case WM_HOTKEY: report_press(static_cast<int>(wparam)); return 0;
            case WM_TIMER: report_releases(); return 0;
            default: return std::nullopt;
        }
    }

    void report_press(int id) {
        const auto entry = registered_.find(id);
        if (entry == registered_.end()) return;
        const Shortcut& shortcut = entry->second;
        if (!held_.try_emplace(shortcut.key.virtual_key, shortcut).second) return;
        SetTimer(thread_->window(), kReleaseTimer, kReleasePollMilliseconds, nullptr);
        handler_(shortcut, true);
    }

    void report_releases() {
        for (const auto& [key, shortcut] : std::map(held_)) {
            if (GetAsyncKeyState(key) < 0) continue;
            held_.erase(key);
            handler_(shortcut, false);
        }
        if (held_.empty()) KillTimer(thread_->window(), kReleaseTimer);
    }

    const Handler handler_;
    /// By their ids.
    std::map<int, Shortcut> registered_;
    /// By their main keys.
    std::map<int, Shortcut> held_;
    std::unique_ptr<MessageThread> thread_;
};

}  // namespace

Result<std::unique_ptr<GlobalShortcuts>> create_global_shortcuts(GlobalShortcuts::Handler handler) {
    auto service = std::make_unique<HotKeys>(std::move(handler));
    RETURN_IF_ERROR(service->start());
    return service;
}

}  // namespace quenlix::platform

#include "platform/single_instance.h"

#include <future>
#include <thread>

#include "base/channel.h"
#include "base/platform/windows/wide_text.h"
#include "base/product.h"
#include "platform/windows/native_window.h"

// The claim is the existence of a named mutex in the user's session. Its holder has a message window of the same name,
// to which later launches copy their message.

namespace quenlix::platform {
namespace {

using namespace std::chrono_literals;

constexpr ULONG_PTR kHandOverTag = 0x514C5831;
constexpr auto kPatience = 10'000ms;

const std::wstring& claim_name() {
    static const std::wstring name = to_wide(kApplicationIdentifier) + L".instance";
    return name;
}

class Claim final : public SingleInstance {
public:
    static Result<std::unique_ptr<SingleInstance>> create(KernelHandle mutex) {
        auto claim = std::make_unique<Claim>(std::move(mutex));
        ASSIGN_OR_RETURN(claim->window_, claim->created_.get_future().get());
        return claim;
    }

    // The window has a thread of its own, so that a later launch never waits for this one's start-up.
    explicit Claim(KernelHandle mutex) : mutex_(std::move(mutex)), receiver_([this] { receive(); }) {}

    ~Claim() override {
        if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
    }

    void listen(std::function<void(std::string)> on_message) override {
        deliverer_ = std::jthread([this, on_message = std::move(on_message)](const std::stop_token& stop) {
            while (auto message = messages_.receive(stop)) on_message(std::move(*message));
        });
    }

private:
    void receive() {
        const auto window = NativeWindow::create({.class_name = claim_name().c_str(), .parent = HWND_MESSAGE},
                                                 std::bind_front(&Claim::handle_message, this));
        if (!window) return created_.set_value(fail_with(window.error()));
        created_.set_value((*window)->handle());
        run_message_loop();
    }

    std::optional<LRESULT> handle_message(UINT message, WPARAM, LPARAM lparam) {
        if (message == WM_CLOSE) {
            PostQuitMessage(0);
            return 0;
        }
        if (message != WM_COPYDATA) return std::nullopt;
        const auto& copy = *reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        const std::string_view bytes(static_cast<const char*>(copy.lpData), copy.cbData);
        return copy.dwData == kHandOverTag && messages_.send(std::string(bytes));
    }

    KernelHandle mutex_;
    std::promise<Result<HWND>> created_;
    HWND window_ = nullptr;
    Channel<std::string> messages_;
    std::jthread deliverer_;
    std::jthread receiver_;
};

Result<void> hand_over(HWND holder, std::string_view message) {
    // Only the program that the user has just started may bring a window to the front, or pass that right on.
    DWORD process = 0;
    GetWindowThreadProcessId(holder, &process);
    AllowSetForegroundWindow(process);

    COPYDATASTRUCT copy{kHandOverTag, static_cast<DWORD>(message.size()), const_cast<char*>(message.data())};
    DWORD_PTR accepted = FALSE;
    if (!SendMessageTimeoutW(holder, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_ERRORONEXIT,
                             kPatience.count(), &accepted)) {
        return system_failure();
    }
    if (!accepted) return fail("it refused the message");
    return {};
}

}  // namespace

Result<std::unique_ptr<SingleInstance>> claim_single_instance(std::string_view message) {
    const std::wstring mutex_name = L"Local\\" + claim_name();
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // A holder without a window is just starting or just ending.
    for (; std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
        KernelHandle mutex(CreateMutexW(nullptr, FALSE, mutex_name.c_str()));
        if (mutex && GetLastError() != ERROR_ALREADY_EXISTS) return Claim::create(std::move(mutex));
        mutex.reset();

        const HWND holder = FindWindowExW(HWND_MESSAGE, nullptr, claim_name().c_str(), nullptr);
        if (holder == nullptr) continue;
        auto handed = hand_over(holder, message);
        if (!handed && !IsWindow(holder)) continue;
        RETURN_IF_ERROR(std::move(handed).context("the running instance cannot be reached"));
        return nullptr;
    }
    return fail("the running instance does not answer");
}

}  // namespace quenlix::platform

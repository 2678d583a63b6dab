#include "platform/windows/message_thread.h"

namespace quenlix::platform {
namespace {

constexpr UINT kRunJobsMessage = WM_APP;

}  // namespace

Result<std::unique_ptr<MessageThread>> MessageThread::start(const wchar_t* class_name, NativeWindow::Handler handler) {
    std::unique_ptr<MessageThread> self(new MessageThread);
    auto receive = [&jobs = self->jobs_, handler = std::move(handler)](UINT message, WPARAM wparam,
                                                                       LPARAM lparam) -> std::optional<LRESULT> {
        if (message != kRunJobsMessage) return handler(message, wparam, lparam);
        while (const auto job = jobs.try_receive()) run_guarded(*job);
        return 0;
    };

    std::promise<Result<HWND>> promise;
    auto created = promise.get_future();
    self->thread_ = std::jthread([class_name, receive = std::move(receive), promise = std::move(promise)]() mutable {
        const auto window = NativeWindow::create({.class_name = class_name, .parent = HWND_MESSAGE}, receive);
        if (!window) return promise.set_value(fail("CreateWindowEx failed: {}", window.error()));
        promise.set_value((*window)->handle());
        run_message_loop();
    });
    ASSIGN_OR_RETURN(self->window_, created.get());
    return self;
}

MessageThread::~MessageThread() {
    if (window_ != nullptr) post([] { PostQuitMessage(0); });
}

void MessageThread::post(Job job) {
    jobs_.send(std::move(job));
    PostMessageW(window_, kRunJobsMessage, 0, 0);
}

}  // namespace quenlix::platform

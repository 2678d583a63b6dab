#pragma once

#include <memory>
#include <thread>

#include "base/channel.h"
#include "base/executor.h"
#include "platform/windows/native_window.h"

namespace quenlix::platform {

/// A thread with a message-only window, for the services that talk to a window and must not wait for the main thread.
class MessageThread final : public Executor {
public:
    /// The handler is called on the new thread.
    static Result<std::unique_ptr<MessageThread>> start(const wchar_t* class_name, NativeWindow::Handler handler);

    /// Runs the jobs that are still queued.
    ~MessageThread() override;

    HWND window() const { return window_; }

    /// A job runs from the message loop itself, never in the middle of another job that waits for a message.
    void post(Job job) override;

    /// Not for the thread itself.
    auto run(auto function) { return submit(std::move(function)).get(); }

private:
    MessageThread() = default;

    Channel<Job> jobs_;
    HWND window_ = nullptr;
    std::jthread thread_;
};

}  // namespace quenlix::platform

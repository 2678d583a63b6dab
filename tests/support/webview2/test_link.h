#pragma once

#include <cstdint>
#include <thread>

#include "base/channel.h"
#include "base/executor.h"
#include "base/json.h"
#include "platform/windows/native_window.h"

namespace quenlix::testing {

/// Lines of JSON to and from the test that listens on FAKE_WEBVIEW2_PORT. Requests and jobs reach the thread that made
/// it through its message loop, as the real browser's answers do. It lasts as long as the process.
class TestLink final : public Executor {
public:
    /// What `answer` returns for a request is sent back as `{"reply": ...}`.
    explicit TestLink(std::function<Json(const Json&)> answer);

    void post(Job job) override;
    void send(const Json& message) const;

private:
    void receive();

    std::function<Json(const Json&)> answer_;
    Channel<Job> jobs_;
    std::unique_ptr<platform::NativeWindow> window_;
    std::uintptr_t socket_;
    std::jthread receiver_;
};

}  // namespace quenlix::testing

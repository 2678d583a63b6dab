#pragma once

#include <memory>

#include "base/result.h"
#include "platform/miniaudio/library.h"

namespace quenlix::platform::miniaudio {

/// A failure is described in the system's words where callers look for them.
Result<void> check(ma_result result);

/// A connection to the sound system, with at most one device on it. It belongs to the thread that made it, as COM
/// demands. Each task makes its own, so nothing is left stale when the sound server restarts.
class Session {
public:
    static Result<std::unique_ptr<Session>> connect();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    ma_context* context() { return &context_; }

    /// The device's callbacks may run until this session is destroyed.
    Result<void> open_device(const ma_device_config& config);
    ma_device* device() { return &device_; }

private:
    Session() = default;

    ma_context context_{};
    ma_device device_{};
    bool has_context_ = false;
    bool has_device_ = false;
};

}  // namespace quenlix::platform::miniaudio

#pragma once

#include <future>
#include <memory>
#include <optional>
#include <variant>

#include "audio_toolkit/audio/samples.h"
#include "base/stopwatch.h"

namespace quenlix {

/// A promise that is always kept: dropped without an answer, it answers `Value{}`.
template <typename Value>
class Reply {
public:
    Reply() = default;
    explicit Reply(std::promise<Value> promise) : promise_(std::move(promise)) {}
    Reply(Reply&& other) noexcept : promise_(std::exchange(other.promise_, std::nullopt)) {}
    Reply& operator=(Reply other) noexcept {
        promise_.swap(other.promise_);
        return *this;
    }
    ~Reply() { send({}); }

    bool is_pending() const { return promise_.has_value(); }

    /// Only the first answer counts.
    void send(Value value) {
        if (auto promise = std::exchange(promise_, std::nullopt)) promise->set_value(std::move(value));
    }

private:
    std::optional<std::promise<Value>> promise_;
};

/// What the recorder asks of its worker. Closing their channel shuts the worker down.
struct StartCommand {
    /// True once the first block of the recording has been processed.
    Reply<bool> reply;
    VadMode vad_mode;
    Stopwatch since_sent;
};

struct StopCommand {
    Reply<std::optional<Samples>> reply;
};

using Cmd = std::variant<StartCommand, StopCommand>;

}  // namespace quenlix

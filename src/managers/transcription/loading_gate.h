#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

namespace quenlix {

class LoadingGate;

struct LoadingGateOpener {
    void operator()(LoadingGate* gate) const;
};

/// The right to load a model, given up when it goes out of scope. Null when the right was refused.
using LoadingGuard = std::unique_ptr<LoadingGate, LoadingGateOpener>;

/// Lets one load run at a time, and lets the engine's users wait for its end. Safe to call from any thread.
class LoadingGate {
public:
    /// Refuses while a load runs. `is_needed` is asked only when none does, and none can start meanwhile.
    [[nodiscard]] LoadingGuard try_close(const std::function<bool()>& is_needed);

    /// No load starts until the returned lock is released.
    [[nodiscard]] std::unique_lock<std::mutex> wait_until_open(std::stop_token stop = {});

private:
    friend LoadingGateOpener;

    std::mutex mutex_;
    std::condition_variable_any opened_;
    bool is_loading_ = false;
};

}  // namespace quenlix

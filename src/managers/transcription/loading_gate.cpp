/*
 * Lets one model load run at a time: closing the gate sets a flag under a mutex, and destroying
 * the guard clears it and wakes the waiters.
 */
#include "managers/transcription/loading_gate.h"

namespace quenlix {

void LoadingGateOpener::operator()(LoadingGate* gate) const {
    const std::lock_guard lock(gate->mutex_);
    gate->is_loading_ = false;
    gate->opened_.notify_all();
}

LoadingGuard LoadingGate::try_close(const std::function<bool()>& is_needed) {
    const std::lock_guard lock(mutex_);
    if (is_loading_ || !is_needed()) return nullptr;
    is_loading_ = true;
    return LoadingGuard(this);
}

std::unique_lock<std::mutex> LoadingGate::wait_until_open(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // A stop request ends the wait too, so the lock may come back while a load still runs.
    opened_.wait(lock, std::move(stop), [this] { return !is_loading_; });
    return lock;
}

}  // namespace quenlix

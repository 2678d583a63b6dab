#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "base/result.h"
#include "platform/input_simulator.h"

namespace quenlix {

/// The process's one input simulator, which exists only once the user has been through onboarding. Safe on any thread.
class InputSimulatorState {
public:
    using Factory = std::function<Result<std::unique_ptr<platform::InputSimulator>>()>;

    /// The sole use of the simulator, so that two key sequences never mingle.
    struct Lease {
        std::unique_lock<std::mutex> lock;
        platform::InputSimulator& simulator;
    };

    explicit InputSimulatorState(Factory create) : create_(std::move(create)) {}

    /// Creates the simulator, unless there is one. Never waits for a lease.
    Result<void> initialize();

    /// Fails before `initialize`.
    Result<Lease> lock();

    /// None before `initialize`, and while another thread has the lease.
    std::optional<Lease> try_lock();

private:
    platform::InputSimulator* simulator();

    Factory create_;
    std::mutex creating_;
    std::unique_ptr<platform::InputSimulator> simulator_;
    std::mutex in_use_;
};

}  // namespace quenlix

/*
 * Creates the simulator once and lends it to one user at a time. One mutex covers only creation
 * and the pointer; the other travels inside the lease, so a long key sequence never blocks
 * initialize. Because the simulator is not replaced once made, a lease can keep a plain reference
 * to it.
 */
#include "paste_tx/input_simulator_state.h"

#include "base/log.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::commands"};

}  // namespace

Result<void> InputSimulatorState::initialize() {
    const std::lock_guard lock(creating_);
    if (simulator_) {
        kLog.debug("Input simulator already initialized");
        return {};
    }
    // A failed creation leaves the pointer null, so a later call tries again.
    ASSIGN_OR_RETURN(simulator_, create_().context("Failed to initialize the input simulator"));
    kLog.info("Input simulator initialized");
    return {};
}

Result<InputSimulatorState::Lease> InputSimulatorState::lock() {
    auto* created = simulator();
    if (created == nullptr) return fail("Input simulator state not initialized");
    return Lease{std::unique_lock(in_use_), *created};
}

std::optional<InputSimulatorState::Lease> InputSimulatorState::try_lock() {
    auto* created = simulator();
    std::unique_lock lock(in_use_, std::try_to_lock);
    if (created == nullptr || !lock) return std::nullopt;
    return Lease{std::move(lock), *created};
}

platform::InputSimulator* InputSimulatorState::simulator() {
    const std::lock_guard lock(creating_);
    return simulator_.get();
}

}  // namespace quenlix

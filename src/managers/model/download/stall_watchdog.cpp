#include "managers/model/download/stall_watchdog.h"

#include "managers/model/download/ranged_request.h"

namespace quenlix {

StallWatchdog::StallWatchdog(const Clock& clock, const TransferActivity& activity, std::stop_source transfer)
    : clock_(clock),
      activity_(activity),
      transfer_(std::move(transfer)),
      thread_([this](const std::stop_token& aborted) { watch(aborted); }) {}

void StallWatchdog::watch(const std::stop_token& aborted) {
    while (clock_.sleep_for(kWatchdogInterval, aborted) && !transfer_.stop_requested()) {
        // A clock that reads earlier than the last count has seen no stall.
        if (clock_.now() - activity_.last() > kStallLimit) {
            fired_ = true;
            transfer_.request_stop();
            return;
        }
    }
}

}  // namespace quenlix

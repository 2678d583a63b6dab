/*
 * Runs a job and turns whatever it throws into a log entry, since an exception leaving a thread's
 * function would end the process.
 */
#include "base/executor.h"

#include "base/log.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::executor"};

}  // namespace

void run_guarded(const Job& job) noexcept {
    try {
        job();
    } catch (const std::exception& error) {
        kLog.error("A task failed unexpectedly: {}", error.what());
    } catch (...) {
        kLog.error("A task failed unexpectedly");
    }
}

}  // namespace quenlix

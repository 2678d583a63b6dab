#include "compute_threads.h"

#include <cstdint>

#include <ggml-backend.h>

namespace vocalith {
namespace {

/// ggml's threadpool lives in the processor's module, which the library loads before any pass.
struct PoolFunctions {
    using Create = ggml_threadpool* (*)(ggml_threadpool_params*);
    using Free = void (*)(ggml_threadpool*);

    Create create = nullptr;
    Free free = nullptr;
};

const PoolFunctions& pool_functions() {
    static const PoolFunctions functions = [] {
        const ggml_backend_reg_t processor = ggml_backend_reg_by_name("CPU");
        if (!processor) return PoolFunctions{};
        const PoolFunctions found{reinterpret_cast<PoolFunctions::Create>(
                                      ggml_backend_reg_get_proc_address(processor, "ggml_threadpool_new")),
                                  reinterpret_cast<PoolFunctions::Free>(
                                      ggml_backend_reg_get_proc_address(processor, "ggml_threadpool_free"))};
        return found.create && found.free ? found : PoolFunctions{};
    }();
    return functions;
}

/// The build's ggml spins for a tenth of a millisecond each level of polling, at a barrier and for the next graph: the
/// graphs of a run come a millisecond or less apart, and a barrier's wait is shorter unless a thread was put aside.
constexpr std::uint32_t kSpinningThroughARun = 100;
constexpr std::uint32_t kSleepingAtOnce = 1;

}  // namespace

void ComputeThreads::prepare(whisper_state& state, const PassThreads& threads) {
    const bool lasts = threads.count > 1 && pool_functions().create;
    if (lasts && pool_ && threads == threads_) {
        whisper_set_threadpool(&state, pool_);
        return;
    }
    ggml_threadpool* started = nullptr;
    if (lasts) {
        ggml_threadpool_params params = ggml_threadpool_params_default(threads.count);
        params.poll = threads.waiting == Waiting::Spinning ? kSpinningThroughARun : kSleepingAtOnce;
        started = pool_functions().create(&params);
    }
    // The state's backend lets go of the threads that it had before they end.
    whisper_set_threadpool(&state, started);
    release();
    pool_ = started;
    threads_ = threads;
}

void ComputeThreads::release() {
    if (pool_) pool_functions().free(pool_);
    pool_ = nullptr;
}

}  // namespace vocalith

#include "compute_threads.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <ggml-backend.h>

#include "platform/thread_placement.h"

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

/// Those of `processors` that ggml's mask of them can name, in order.
std::vector<int> nameable(const std::vector<int>& processors) {
    std::vector<int> named;
    std::ranges::copy_if(processors, std::back_inserter(named),
                         [](int processor) { return processor < GGML_MAX_N_THREADS; });
    return named;
}

ggml_threadpool* start_threads(const PassThreads& threads, const std::vector<int>& processors) {
    ggml_threadpool_params params = ggml_threadpool_params_default(threads.count);
    params.poll = threads.waiting == Waiting::Spinning ? kSpinningThroughARun : kSleepingAtOnce;
    for (const int processor : processors) params.cpumask[processor] = true;
    // Each thread that the pool starts takes the next of them in turn, and the decoding thread the one after.
    params.strict_cpu = !processors.empty();
    return pool_functions().create(&params);
}

}  // namespace

std::unique_ptr<CallingThreadProcessors> ComputeThreads::prepare(whisper_state& state, const PassThreads& threads) {
    const bool lasts = threads.count > 1 && pool_functions().create;
    // Linux's scheduler wakes a thread on the processor of the one that woke it where no processor is idle, so beside
    // busy threads of our session the threads of a pass that sleep as they wait gather within seconds onto one
    // processor: held to four processors, tiny.en took 7 to 9 s there, and 1.2 to 1.4 s with each thread on a
    // processor of its own, the decoding thread too.
    auto held = lasts && threads.waiting == Waiting::Sleeping ? std::make_unique<CallingThreadProcessors>() : nullptr;
    const std::vector<int> processors = held ? nameable(held->numbers()) : std::vector<int>();
    // ggml holds the decoding thread to its processor only as it starts a pool.
    if (!processors.empty()) held->hold_to(processors[static_cast<std::size_t>(threads.count - 1) % processors.size()]);

    if (lasts && pool_ && threads == threads_) {
        whisper_set_threadpool(&state, pool_);
        return held;
    }
    ggml_threadpool* started = lasts ? start_threads(threads, processors) : nullptr;
    // The state's backend lets go of the threads that it had before they end.
    whisper_set_threadpool(&state, started);
    release();
    pool_ = started;
    threads_ = threads;
    return held;
}

void ComputeThreads::release() {
    if (pool_) pool_functions().free(pool_);
    pool_ = nullptr;
}

}  // namespace vocalith

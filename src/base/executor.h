#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace quenlix {

using Job = std::function<void()>;

/// Somewhere to run jobs: the main thread's event loop, or the pool.
class Executor {
public:
    virtual ~Executor() = default;

    /// Queues the job and returns at once. Safe on any thread.
    virtual void post(Job job) = 0;

    /// Queues a job whose result, or exception, is wanted later.
    template <typename Function>
    [[nodiscard]] auto submit(Function function) {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Function&>()>>(std::move(function));
        auto future = task->get_future();
        post([task] { (*task)(); });
        return future;
    }
};

/// Runs a job at a thread's border: an exception that escapes it is logged and goes no further.
void run_guarded(const Job& job) noexcept;

}  // namespace quenlix

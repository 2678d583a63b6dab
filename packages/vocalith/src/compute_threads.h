#pragma once

#include <memory>

#include <whisper.h>

#include "platform/thread_placement.h"

#include "processor_load.h"

namespace vocalith {

/// The threads that compute a decoder state's graphs besides the thread that decodes, kept from one pass to the next
/// while the pass takes the same, so that no graph waits for threads to start: built without OpenMP, ggml would start
/// and join them for each of a run's eighty graphs or so, and on a busy machine each start waits for the scheduler.
/// Used on the thread that decodes.
class ComputeThreads {
public:
    ComputeThreads() = default;
    ComputeThreads(const ComputeThreads&) = delete;
    ComputeThreads& operator=(const ComputeThreads&) = delete;
    ~ComputeThreads() { release(); }

    /// Gives `state` the threads of a pass: those held where they are the same. With one, or where ggml offers no
    /// threads that last, the decoding thread computes as whisper.cpp does by itself. Threads that sleep as they wait
    /// are each held to a processor of their own, and the decoding thread to one until what this returns ends.
    [[nodiscard]] std::unique_ptr<CallingThreadProcessors> prepare(whisper_state& state, const PassThreads& threads);
    /// Ends the threads. No state that they were given may compute afterwards.
    void release();

private:
    ggml_threadpool* pool_ = nullptr;
    PassThreads threads_;
};

}  // namespace vocalith

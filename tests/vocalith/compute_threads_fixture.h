/*
 * Loads a miniature model through whisper.cpp and gives it one decoder state, on which a test
 * decodes the same humming again and again. A test calls prepare to set how many threads compute
 * and how they wait, then transcribe with the same count. Both work on the one state, so threads
 * made for an earlier pass can serve the next.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend.h"
#include "base/handle.h"
#include "compute_threads.h"
#include "support/vocalith/miniature_whisper.h"

namespace vocalith::testing {

/// A miniature model's decoder state and the threads that compute it.
class ComputeThreadsOfAState : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(load_cpu_backend(quenlix::testing::bin_dir()));
        auto params = whisper_context_default_params();
        params.use_gpu = false;
        const std::string file = quenlix::to_utf8(quenlix::testing::miniature_whisper("mini-english"));
        context_.reset(whisper_init_from_file_with_params_no_state(file.c_str(), params));
        ASSERT_TRUE(context_);
        state_.reset(whisper_init_state(context_.get()));
        ASSERT_TRUE(state_);
    }

    /// For the passes until the next, the decoding thread's processors as they were before.
    void prepare(const PassThreads& threads) {
        // The old object has to go first. Assignment alone would destroy it only after prepare had
        // run, and its handing back of the processors would then undo what the new pass had set.
        held_.reset();
        held_ = threads_.prepare(*state_, threads);
    }

    std::string transcribe(int threads) {
        auto params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
        params.n_threads = threads;
        params.print_progress = false;
        const auto samples = quenlix::testing::humming(2);
        EXPECT_EQ(whisper_full_with_state(context_.get(), state_.get(), params, samples.data(),
                                          static_cast<int>(samples.size())),
                  0);
        std::string text;
        for (int segment = 0; segment < whisper_full_n_segments_from_state(state_.get()); ++segment) {
            text += whisper_full_get_segment_text_from_state(state_.get(), segment);
        }
        return text;
    }

    quenlix::Handle<whisper_context, whisper_free> context_;
    /// Before the threads, which it computes on.
    ComputeThreads threads_;
    // Members are destroyed in reverse order, so the state goes while the threads and the context
    // it was made from still exist.
    quenlix::Handle<whisper_state, whisper_free_state> state_;
    std::unique_ptr<CallingThreadProcessors> held_;
};

}  // namespace vocalith::testing

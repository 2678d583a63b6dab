#include "compute_threads.h"

#include <thread>

#include <gtest/gtest.h>

#include "backend.h"
#include "base/handle.h"
#include "support/platform/process_threads.h"
#include "support/vocalith/miniature_whisper.h"

namespace vocalith {
namespace {

using quenlix::testing::process_threads;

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
    quenlix::Handle<whisper_state, whisper_free_state> state_;
};

TEST_F(ComputeThreadsOfAState, KeepTheirThreadsWhilePassesTakeTheSameAndWriteWhatOneThreadWrites) {
    // A sanitizer's runtime starts a thread of its own beside the first that the program starts.
    std::thread([] {}).join();
    const auto before = process_threads();
    const std::string alone = transcribe(1);
    EXPECT_FALSE(alone.empty());

    threads_.prepare(*state_, {.count = 3, .waiting = Waiting::Spinning});
    const auto three = process_threads();
    EXPECT_EQ(three.size(), before.size() + 2);
    EXPECT_EQ(transcribe(3), alone);
    threads_.prepare(*state_, {.count = 3, .waiting = Waiting::Spinning});
    EXPECT_EQ(transcribe(3), alone);
    EXPECT_EQ(process_threads(), three) << "the same threads for the same pass";

    threads_.prepare(*state_, {.count = 3, .waiting = Waiting::Sleeping});
    EXPECT_EQ(transcribe(3), alone);
    threads_.prepare(*state_, {.count = 2, .waiting = Waiting::Sleeping});
    EXPECT_EQ(process_threads().size(), before.size() + 1);
    EXPECT_EQ(transcribe(2), alone);

    threads_.prepare(*state_, {.count = 1, .waiting = Waiting::Spinning});
    EXPECT_EQ(process_threads(), before);
    EXPECT_EQ(transcribe(1), alone);
    threads_.prepare(*state_, {.count = 2, .waiting = Waiting::Spinning});
    threads_.release();
    EXPECT_EQ(process_threads(), before);
}

}  // namespace
}  // namespace vocalith

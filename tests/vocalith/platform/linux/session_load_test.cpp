/*
 * Starts real sessions of processes that spin or sleep and checks how many of their threads are
 * counted as busy. A Session forks a leader, which forks the others, and its constructor returns
 * only once they all exist. Its destructor ends the whole group. The last test reads this
 * process's own entry in /proc under a name made to mislead a parser.
 */
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/linux/process_stat.h"
#include "platform/linux/sessions.h"

namespace vocalith {
namespace {

[[noreturn]] void spin() {
    // The atomic step gives the loop an effect. The compiler may assume that a loop without one
    // ends, and could drop it.
    for (std::atomic<unsigned> round = 0;; round.fetch_add(1, std::memory_order_relaxed)) {
    }
}

/// A process whose first thread waits while `threads` others spin from `start` until it ends.
[[noreturn]] void spin_on_threads(int threads, std::chrono::milliseconds start) {
    for (int index = 0; index < threads; ++index) {
        std::thread([start] {
            std::this_thread::sleep_for(start);
            spin();
        }).detach();
    }
    // Keeps the first thread asleep and the process alive for its detached threads. The loop is
    // there because pause returns after a handled signal.
    for (;;) pause();
}

/// A session of its own with `spinning` processes that spin until it ends, one that spins on `spinning_threads`
/// threads of its own from `threads_start` where there are any, and one that sleeps.
class Session {
public:
    explicit Session(int spinning, int spinning_threads = 0, std::chrono::milliseconds threads_start = {}) {
        // Lets the parent wait for the leader, which writes one byte after its last fork. Without
        // it a test could count, or the destructor signal, a group that is not yet complete.
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        leader_ = fork();
        if (leader_ == 0) {
            // Makes the leader's process id the id of both a new session and a new process group,
            // which the processes forked below inherit.
            setsid();
            for (int index = 0; index < spinning; ++index) {
                if (fork() == 0) spin();
            }
            if (spinning_threads > 0 && fork() == 0) spin_on_threads(spinning_threads, threads_start);
            std::ignore = write(ready[1], "", 1);
            pause();
            // Leaves without running the exit handlers copied from the test program.
            _exit(0);
        }
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
    }
    // A copy would signal and wait for the same leader a second time.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        // The negative id reaches the whole group, spinners included. Only the leader is a child
        // of this process, so only it is waited for.
        kill(-leader_, SIGKILL);
        waitpid(leader_, nullptr, 0);
    }

    pid_t id() const { return leader_; }

private:
    pid_t leader_ = -1;
};

TEST(BusyThreadsOfASession, CountThoseThatRunAndNoneElse) {
    const Session three(3);
    const Session two_and_three_threads(2, 3);
    const Session none(0);
    // Until the spinners have run.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SessionThreads threads;
    EXPECT_EQ(threads.busy(three.id(), 0), 3);
    // Two spinning processes and three threads make 5. The leader and the first thread of the
    // third process sleep and are left out.
    EXPECT_EQ(threads.busy(two_and_three_threads.id(), 0), 5) << "the threads of a process whose first thread waits";
    EXPECT_EQ(threads.busy(two_and_three_threads.id(), 0), 5) << "counted again";
    EXPECT_EQ(threads.busy(none.id(), 0), 0);
}

TEST(BusyThreadsOfASession, CountThreadsThatStartedToRunSinceTheLastCount) {
    // The threads wait 300 ms before they spin, so the count at about 100 ms finds none and the
    // one at about 500 ms finds all three.
    const Session later(0, 3, std::chrono::milliseconds(300));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SessionThreads threads;
    EXPECT_EQ(threads.busy(later.id(), 0), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(threads.busy(later.id(), 0), 3);
}

TEST(ProcessStat, ReadsTheFieldsAfterANameThatHoldsParentheses) {
    // A second thread, which waits until the test ends.
    const std::jthread waiting([](const std::stop_token& stop) {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        // The condition is never true, so only the stop that the jthread requests on destruction
        // ends the wait.
        std::condition_variable_any().wait(lock, stop, [] { return false; });
    });
    char name[16] = {};
    ASSERT_EQ(prctl(PR_GET_NAME, name), 0);
    // Looks like the end of a name followed by a state and a parent, so a parser that stops at the
    // first closing parenthesis reads wrong fields.
    ASSERT_EQ(prctl(PR_SET_NAME, "a) S 1 (b"), 0);
    const auto stat = read_process_stat(std::filesystem::path("/proc/self/task") / std::to_string(gettid()) / "stat");
    // Put back before the checks, so that a failed one does not leave the thread with the odd
    // name.
    prctl(PR_SET_NAME, name);
    ASSERT_TRUE(stat.has_value());
    EXPECT_EQ(stat->id, gettid());
    EXPECT_EQ(stat->name, "a) S 1 (b");
    EXPECT_EQ(stat->state, 'R') << "the thread that reads it runs";
    EXPECT_EQ(stat->parent, getppid());
    EXPECT_EQ(stat->session, getsid(0));
    // At least two and not exactly two, since a runtime may keep threads of its own.
    EXPECT_GE(stat->threads, 2);
    EXPECT_EQ(static_cast<std::size_t>(stat->threads), read_thread_stats(getpid()).size());
    EXPECT_GT(stat->start_ticks, 0);
    EXPECT_FALSE(read_process_stat("/proc/0/stat").has_value()) << "a process that is gone";
}

}  // namespace
}  // namespace vocalith

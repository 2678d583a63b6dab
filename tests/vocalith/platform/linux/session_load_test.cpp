#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/linux/process_stat.h"
#include "platform/linux/sessions.h"

namespace vocalith {
namespace {

[[noreturn]] void spin() {
    for (std::atomic<unsigned> round = 0;; round.fetch_add(1, std::memory_order_relaxed)) {
    }
}

/// A session of its own with `spinning` processes that spin until it ends, and one that sleeps.
class Session {
public:
    explicit Session(int spinning) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        leader_ = fork();
        if (leader_ == 0) {
            setsid();
            for (int index = 0; index < spinning; ++index) {
                if (fork() == 0) spin();
            }
            std::ignore = write(ready[1], "", 1);
            pause();
            _exit(0);
        }
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        kill(-leader_, SIGKILL);
        waitpid(leader_, nullptr, 0);
    }

    pid_t id() const { return leader_; }

private:
    pid_t leader_ = -1;
};

TEST(BusyProcessesOfASession, CountThoseThatRunAndNoneElse) {
    const Session three(3);
    const Session none(0);
    // Until the spinners have run.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(busy_processes_of_session(three.id(), 0), 3);
    EXPECT_EQ(busy_processes_of_session(none.id(), 0), 0);
}

TEST(ProcessStat, ReadsTheFieldsAfterANameThatHoldsParentheses) {
    char name[16] = {};
    ASSERT_EQ(prctl(PR_GET_NAME, name), 0);
    ASSERT_EQ(prctl(PR_SET_NAME, "a) S 1 (b"), 0);
    const auto stat = read_process_stat(std::filesystem::path("/proc/self/task") / std::to_string(gettid()) / "stat");
    prctl(PR_SET_NAME, name);
    ASSERT_TRUE(stat.has_value());
    EXPECT_EQ(stat->id, gettid());
    EXPECT_EQ(stat->name, "a) S 1 (b");
    EXPECT_EQ(stat->state, 'R') << "the thread that reads it runs";
    EXPECT_EQ(stat->parent, getppid());
    EXPECT_EQ(stat->session, getsid(0));
    EXPECT_FALSE(read_process_stat("/proc/0/stat").has_value()) << "a process that is gone";
}

}  // namespace
}  // namespace vocalith

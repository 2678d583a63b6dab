#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vocalith

#include "support/platform/linux/lone_pipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <stdexcept>

#include <gtest/gtest.h>

namespace quenlix::testing {
namespace {

/// Only a failing test waits this long, so it is generous.
constexpr std::chrono::seconds kTimeLimit{10};

}  // namespace

LonePipe::LonePipe(fs::path path) : path_(std::move(path)) {
    if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe at " + to_utf8(path_));
}

void LonePipe::within_time_limit(const std::function<void()>& work) const {
    auto running = std::async(std::launch::async, work);
    if (running.wait_for(kTimeLimit) == std::future_status::ready) return running.get();
    ADD_FAILURE() << "still waiting after " << kTimeLimit.count() << " s, for a writer to " << path_;
    // Opening both ends never waits. A reader that waits is let go by the open and reads the end of the pipe, and so
    // is each that follows it.
    do {
        const int writer = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    } while (running.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
    running.get();
}

}  // namespace quenlix::testing

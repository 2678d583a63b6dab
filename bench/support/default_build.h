#pragma once

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/path.h"
#include "support/places.h"
#include "support/platform/linux/child_process.h"

namespace quenlix::bench {

/// whisper.cpp's own default build (ggml's threads from OpenMP) in a process of its own, which keeps its model and its
/// threads from one run to the next, as a program on whisper.cpp does.
class DefaultBuild {
public:
    /// On a busy machine a run of tiny.en took minutes.
    static constexpr std::chrono::seconds kLongestRun{300};

    /// Of the model on the raw 32-bit float samples at 16 kHz in `samples`.
    DefaultBuild(const fs::path& model, const fs::path& samples)
        : process_({to_utf8(testing::build_dir() / "bench/whisper_default_build"), to_utf8(model), to_utf8(samples),
                    std::to_string(kLongestRun.count())},
                   testing::ChildInput::written),
          threads_(std::atoi(process_.read_line().c_str())) {}

    /// Its thread count, 0 where it failed to load the model.
    int threads() const { return threads_; }
    pid_t process_id() const { return process_.id(); }

    /// The milliseconds of one run; none where this run or an earlier one failed or ran past `kLongestRun`.
    std::optional<double> run() {
        if (threads_ == 0 || !process_.write_line("")) return std::nullopt;
        const std::string time = process_.read_line();
        if (time.empty()) {
            threads_ = 0;
            return std::nullopt;
        }
        return std::atof(time.c_str());
    }

private:
    testing::ChildProcess process_;
    int threads_;
};

}  // namespace quenlix::bench

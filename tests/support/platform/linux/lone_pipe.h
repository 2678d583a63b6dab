#pragma once

#include <functional>

#include "base/file.h"

namespace quenlix::testing {

/// A named pipe that nothing writes to: whatever opens it for reading waits for a writer, as long as that takes.
class LonePipe {
public:
    /// Made where no file is yet.
    explicit LonePipe(fs::path path);

    const fs::path& path() const { return path_; }

    /// Runs `work`, which must not wait for a writer. Where it is still running after a few seconds, the test fails and
    /// the pipe gets a writer for a moment, so that an open that waits returns, and the test ends rather than hang.
    void within_time_limit(const std::function<void()>& work) const;

private:
    fs::path path_;
};

}  // namespace quenlix::testing

#pragma once

#include <memory>

#include "base/path.h"
#include "base/result.h"

namespace quenlix::platform {

/// An exclusive lock among programs that agree on a file for it. It ends with this object or with the process.
class FileLock {
public:
    virtual ~FileLock() = default;
};

/// Creates the file if needed. Fails at once while someone else holds the lock.
Result<std::unique_ptr<FileLock>> try_lock_file(const fs::path& path);

}  // namespace quenlix::platform

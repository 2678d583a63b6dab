#pragma once

#include <string>

#include "support/places.h"
#include "support/platform/linux/child_process.h"

namespace quenlix::testing {

/// An empty file system of `size` bytes ("1m") in place of a folder, for as long as this lives. It is mounted in a
/// user and mount namespace of its own, so that no right to mount is needed, and the folder becomes a link into it.
class SmallDisk {
public:
    /// The folder must be missing or empty. Throws when the file system cannot be mounted.
    SmallDisk(fs::path folder, const std::string& size);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    /// Leaves an empty folder again.
    ~SmallDisk();

private:
    fs::path folder_;
    TemporaryFolder mount_point_;
    ChildProcess holder_;
};

}  // namespace quenlix::testing

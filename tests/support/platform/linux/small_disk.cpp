#include "support/platform/linux/small_disk.h"

#include <stdexcept>

#include "base/file.h"

namespace quenlix::testing {

SmallDisk::SmallDisk(fs::path folder, const std::string& size)
    : folder_(std::move(folder)),
      holder_({"unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
               "mount -t tmpfs -o size=\"$1\" tmpfs \"$2\" && echo mounted && exec sleep infinity", "sh", size,
               mount_point_.path().string()}) {
    if (holder_.read_line() != "mounted") throw std::runtime_error("cannot mount a small disk at " + to_utf8(folder_));
    fs::create_directories(folder_.parent_path());
    fs::remove(folder_);
    // The holder's root is its own view of the whole file system, with the small disk mounted.
    fs::create_directory_symlink(fmt::format("/proc/{}/root{}", holder_.id(), mount_point_.path()), folder_);
}

SmallDisk::~SmallDisk() {
    (void)remove_path(folder_);
    (void)create_folders(folder_);
}

}  // namespace quenlix::testing

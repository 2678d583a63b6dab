/*
 * Takes an exclusive lock on a file without waiting, and holds it until the returned object is
 * destroyed.
 */
#include "platform/file_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quenlix::platform {
namespace {

struct LockedDescriptor final : FileLock {
    ~LockedDescriptor() override {
        if (descriptor >= 0) close(descriptor);
    }

    int descriptor = -1;
};

}  // namespace

Result<std::unique_ptr<FileLock>> try_lock_file(const fs::path& path) {
    auto lock = std::make_unique<LockedDescriptor>();
    // O_CLOEXEC matters because a started program that inherited the descriptor would keep the
    // lock after we let it go.
    lock->descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lock->descriptor < 0 || flock(lock->descriptor, LOCK_EX | LOCK_NB) != 0) {
        return fail_with(std::generic_category().message(errno));
    }
    return lock;
}

}  // namespace quenlix::platform

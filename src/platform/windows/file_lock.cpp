#include "platform/file_lock.h"

#include "platform/windows/win32.h"

namespace quenlix::platform {
namespace {

struct LockedHandle final : FileLock {
    ~LockedHandle() override {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }

    HANDLE handle = INVALID_HANDLE_VALUE;
};

}  // namespace

Result<std::unique_ptr<FileLock>> try_lock_file(const fs::path& path) {
    auto lock = std::make_unique<LockedHandle>();
    lock->handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    OVERLAPPED from_start{};
    constexpr DWORD kFlags = LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;
    if (lock->handle == INVALID_HANDLE_VALUE || !LockFileEx(lock->handle, kFlags, 0, MAXDWORD, MAXDWORD, &from_start)) {
        return system_failure();
    }
    return lock;
}

}  // namespace quenlix::platform

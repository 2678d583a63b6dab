#include "base/platform/system.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "base/handle.h"
#include "base/platform/windows/wide_text.h"

namespace quenlix::os {
namespace {

// The system's C library has no exclusive mode for fopen, so files are opened by descriptor.
std::FILE* open_with(const fs::path& path, int flags, const char* mode) {
    const int descriptor = _wopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    return descriptor < 0 ? nullptr : _fdopen(descriptor, mode);
}

}  // namespace

std::FILE* open_stream(const fs::path& path, OpenMode mode) {
    switch (mode) {
        case OpenMode::Read: return open_with(path, _O_RDONLY, "rb");
        case OpenMode::Truncate: return open_with(path, _O_WRONLY | _O_CREAT | _O_TRUNC, "wb");
        case OpenMode::Append: return open_with(path, _O_WRONLY | _O_CREAT | _O_APPEND, "ab");
        case OpenMode::Update: return open_with(path, _O_RDWR, "r+b");
        case OpenMode::CreateNew: return open_with(path, _O_WRONLY | _O_CREAT | _O_EXCL, "wb");
    }
    return nullptr;
}

bool is_regular_file(std::FILE* stream) {
    struct _stat64 status {};
    return _fstat64(_fileno(stream), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}

bool seek_stream(std::FILE* stream, std::uint64_t offset) {
    return _fseeki64(stream, static_cast<__int64>(offset), SEEK_SET) == 0;
}

bool sync_stream(std::FILE* stream) {
    return _commit(_fileno(stream)) == 0;
}

// Windows writes a file's data to the disk only as a whole, but for a view of the file: its cache and its views share
// their pages, so flushing a view of the part writes what was written there.
bool sync_stream_range(std::FILE* stream, std::uint64_t offset, std::uint64_t length) {
    if (length == 0) return true;
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    // A view begins at a multiple of the allocation granularity.
    const std::uint64_t start = offset - offset % system.dwAllocationGranularity;
    const auto size = static_cast<SIZE_T>(offset + length - start);
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    const Handle<void, CloseHandle> mapping(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    const Handle<void, UnmapViewOfFile> view(mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ,
                                                                     static_cast<DWORD>(start >> 32),
                                                                     static_cast<DWORD>(start & 0xFFFFFFFF), size)
                                                     : nullptr);
    if (view && FlushViewOfFile(view.get(), size)) return true;
    errno = EIO;
    return false;
}

std::optional<std::string> get_variable(const std::string& name) {
    const std::wstring wide_name = to_wide(name);
    const DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(wide_name.c_str(), value.data(), size));
    return from_wide(value);
}

bool set_variable(const std::string& name, const std::string& value) {
    return SetEnvironmentVariableW(to_wide(name).c_str(), to_wide(value).c_str());
}

}  // namespace quenlix::os

/*
 * Implements the file, environment and program path functions on Linux calls. Streams come from
 * `open_stream`, and the other stream functions work on them or on the descriptor beneath.
 */
#include "base/platform/system.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/platform/linux/executable.h"

namespace quenlix::os {
namespace {

/// Without O_NONBLOCK, opening a pipe would wait for a writer. The flag is dropped again once the file is open.
std::FILE* open_for_reading(const fs::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return nullptr;
    // F_SETFL replaces all the status flags, so the present ones are read first and only
    // O_NONBLOCK is taken out.
    const int flags = fcntl(descriptor, F_GETFL);
    std::FILE* stream =
        flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 ? nullptr : fdopen(descriptor, "r");
    if (stream == nullptr) {
        // No stream owns the descriptor yet, so it is closed here; `close` may overwrite errno,
        // which the caller needs for the first failure.
        const int error = errno;
        close(descriptor);
        errno = error;
    }
    return stream;
}

}  // namespace

std::FILE* open_stream(const fs::path& path, OpenMode mode) {
    switch (mode) {
        case OpenMode::Read: return open_for_reading(path);
        // The "e" in these modes sets close-on-exec, as O_CLOEXEC does above, and "x" makes the
        // open fail if the file exists.
        case OpenMode::Truncate: return std::fopen(path.c_str(), "we");
        case OpenMode::Append: return std::fopen(path.c_str(), "ae");
        case OpenMode::Update: return std::fopen(path.c_str(), "r+e");
        case OpenMode::CreateNew: return std::fopen(path.c_str(), "wxe");
    }
    return nullptr;
}

bool is_regular_file(std::FILE* stream) {
    struct stat status {};
    return fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
}

bool seek_stream(std::FILE* stream, std::uint64_t offset) {
    return fseeko(stream, static_cast<off_t>(offset), SEEK_SET) == 0;
}

// Works on the descriptor, so bytes still in the stream's buffer are not covered until they are
// flushed.
bool sync_stream(std::FILE* stream) {
    return fsync(fileno(stream)) == 0;
}

bool sync_stream_range(std::FILE* stream, std::uint64_t offset, std::uint64_t length) {
    // Waits for writes already under way, starts writing the changed pages, then waits for those.
    // To the system a length of 0 means up to the end of the file.
    constexpr unsigned kWriteAndWait = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    return sync_file_range(fileno(stream), static_cast<off_t>(offset), static_cast<off_t>(length), kWriteAndWait) == 0;
}

std::optional<std::string> get_variable(const std::string& name) {
    // A variable set to empty text gives an empty string, not none.
    if (const char* value = std::getenv(name.c_str())) return value;
    return std::nullopt;
}

bool set_variable(const std::string& name, const std::string& value) {
    // The 1 replaces an existing value.
    return setenv(name.c_str(), value.c_str(), 1) == 0;
}

Result<fs::path> executable_path() {
    // The static keeps the first answer, even when it is an error.
    static const auto path = []() -> Result<fs::path> {
        std::error_code error;
        auto target = fs::read_symlink("/proc/self/exe", error);
        if (error) return fail_with(error.message());
        return target;
    }();
    return path;
}

}  // namespace quenlix::os

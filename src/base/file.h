#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "base/path.h"
#include "base/result.h"

// Files without exceptions. An error is the system's own text; the caller says which file and why.

namespace quenlix {

enum class OpenMode {
    Read,       ///< Refuses, without waiting, what is not a regular file: a pipe or a device may never end.
    Truncate,   ///< Creates the file or empties it.
    Append,     ///< Creates the file if needed; every write goes to its end.
    Update,     ///< Reads and writes anywhere in an existing file.
    CreateNew,  ///< Fails when the name is taken.
};

/// An open file. Child processes do not inherit it. Not safe on two threads at once.
class File {
public:
    static Result<File> open(const fs::path& path, OpenMode mode);

    /// Returns the count of bytes read, less than asked only at the end of the file.
    Result<std::size_t> read(std::span<char> buffer);
    Result<void> write(std::string_view bytes);
    Result<void> seek(std::uint64_t offset);

    /// Hands buffered writes to the system. Call it after the last write, since closing reports nothing.
    Result<void> flush();

    /// Flushes, and waits until the bytes are on the disk.
    Result<void> sync();

    /// Waits until the data of this part of the file is on the disk, so that a long sync can be done in steps; the
    /// last step is `sync`, which also stores the file's metadata. Needs a file open for reading (`Update`).
    Result<void> sync_range(std::uint64_t offset, std::uint64_t length);

private:
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    explicit File(std::FILE* stream) : stream_(stream) {}

    std::unique_ptr<std::FILE, Closer> stream_;
};

inline constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();

/// Reads a whole regular file. Give a file that comes from outside the program a limit, beyond which it is refused.
Result<std::string> read_file(const fs::path& path, std::uint64_t size_limit = kNoSizeLimit);
Result<void> write_file(const fs::path& path, std::string_view bytes);

/// Writes beside the file and renames, so that a crash leaves the old content or the new, never a mixture. Where
/// `path` is a symbolic link, the file that it leads to is replaced, and the link stays.
Result<void> write_file_atomically(const fs::path& path, std::string_view bytes);

/// Creates missing parents too. A folder that exists is not an error.
Result<void> create_folders(const fs::path& path);

/// Replaces a file at `to`.
Result<void> rename_path(const fs::path& from, const fs::path& to);

/// Removes a file, a link, or a folder with all in it. Something that is already gone is not an error.
Result<void> remove_path(const fs::path& path);

Result<std::uint64_t> size_of_file(const fs::path& path);

/// The bytes that this program may still write on the disk that holds `path`, which must exist.
Result<std::uint64_t> free_space(const fs::path& path);

/// The path that a chain of symbolic links at `path` ends in, whether or not a file is there; `path` itself when it
/// is no link, or when the chain cannot be followed.
fs::path link_target(const fs::path& path);

/// These follow links, and answer false where the system cannot tell.
bool path_exists(const fs::path& path);
bool is_file(const fs::path& path);
bool is_folder(const fs::path& path);

}  // namespace quenlix

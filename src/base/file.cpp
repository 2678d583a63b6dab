/*
 * Wraps C streams and `std::filesystem` so that failures come back as a `Result` instead of an
 * exception or a bare `errno`. `File` handles one open stream, and the free functions build
 * whole-file reads and writes on it. Atomic writing goes through a synced temporary file that is
 * then renamed over the target.
 */
#include "base/file.h"

#include <array>
#include <cerrno>

#include "base/crypto.h"
#include "base/platform/system.h"
#include "base/scope_exit.h"

namespace quenlix {
namespace {

// Reads `errno`, so it must be called straight after the failing call, before another can
// overwrite it.
auto last_error() {
    return fail_with(std::generic_category().message(errno));
}

Result<void> to_result(const std::error_code& error) {
    if (error) return fail_with(error.message());
    return {};
}

}  // namespace

Result<File> File::open(const fs::path& path, OpenMode mode) {
    std::FILE* stream = os::open_stream(path, mode);
    if (stream == nullptr) return last_error();
    File file(stream);
    // Opening for reading can succeed on a folder or a device on some systems. The stream already
    // belongs to `file`, so this return does not leave it without an owner.
    if (mode == OpenMode::Read && !os::is_regular_file(stream)) return fail("not a regular file");
    return file;
}

Result<std::size_t> File::read(std::span<char> buffer) {
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), stream_.get());
    // A short count means either the end of the file or an error, and `ferror` tells them apart.
    // At the end, the result is simply the smaller count, down to 0.
    if (count < buffer.size() && std::ferror(stream_.get())) return last_error();
    return count;
}

Result<void> File::write(std::string_view bytes) {
    // `fwrite` returns 0 for an empty item, which would look like a failure, hence the separate
    // test.
    if (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, stream_.get()) != 1) return last_error();
    return {};
}

Result<void> File::seek(std::uint64_t offset) {
    if (!os::seek_stream(stream_.get(), offset)) return last_error();
    return {};
}

Result<void> File::flush() {
    if (std::fflush(stream_.get()) != 0) return last_error();
    return {};
}

Result<void> File::sync() {
    // Syncing covers what the system has received, so bytes still in the stream's own buffer must
    // be handed over first.
    RETURN_IF_ERROR(flush());
    if (!os::sync_stream(stream_.get())) return last_error();
    return {};
}

Result<void> File::sync_range(std::uint64_t offset, std::uint64_t length) {
    RETURN_IF_ERROR(flush());
    if (!os::sync_stream_range(stream_.get(), offset, length)) return last_error();
    return {};
}

Result<std::string> read_file(const fs::path& path, std::uint64_t size_limit) {
    ASSIGN_OR_RETURN(auto file, File::open(path, OpenMode::Read));
    std::string bytes;
    std::array<char, 64 * 1024> block;
    while (true) {
        ASSIGN_OR_RETURN(const auto count, file.read(block));
        // Counted as it is read, since the file may grow meanwhile.
        if (count > size_limit - bytes.size()) return fail("the file is larger than {} bytes", size_limit);
        // The check above keeps `bytes` within the limit, so its subtraction cannot wrap. With a
        // limit of 100,000, a full first block leaves 34,464 for the next.
        bytes.append(block.data(), count);
        // A short block marks the end. A file of exactly 65,536 bytes takes a second read, which
        // returns 0.
        if (count < block.size()) return bytes;
    }
}

Result<void> write_file(const fs::path& path, std::string_view bytes) {
    ASSIGN_OR_RETURN(auto file, File::open(path, OpenMode::Truncate));
    RETURN_IF_ERROR(file.write(bytes));
    // Small writes may still sit in the buffer, so a full disk might show up only here.
    return file.flush();
}

Result<void> write_file_atomically(const fs::path& link_or_file, std::string_view bytes) {
    // Renaming onto a link would replace the link itself, so the file it leads to is the one
    // rewritten. The temporary file lies beside that target, as a rename cannot cross file
    // systems.
    const fs::path path = link_target(link_or_file);
    // The name is unique because a headless run may write the same file beside the interactive instance.
    const fs::path temporary = with_suffix(path, fmt::format(".{}.tmp", to_hex(random_bytes(4))));
    // Runs on every way out. After a successful rename the temporary name is gone, and removing an
    // absent path is no error.
    const ScopeExit clean_up([&] { (void)remove_path(temporary); });
    {
        // The inner scope closes the file before the rename, which Windows may refuse for an open
        // file.
        ASSIGN_OR_RETURN(auto file, File::open(temporary, OpenMode::CreateNew));
        RETURN_IF_ERROR(file.write(bytes));
        // Synced before the rename, lest a power cut leave the final name on incomplete contents.
        RETURN_IF_ERROR(file.sync());
    }
    return rename_path(temporary, path);
}

Result<void> create_folders(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return to_result(error);
}

Result<void> rename_path(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return to_result(error);
}

Result<void> remove_path(const fs::path& path) {
    std::error_code error;
    // Takes a folder with all its contents, but removes a link without following it.
    fs::remove_all(path, error);
    return to_result(error);
}

Result<std::uint64_t> size_of_file(const fs::path& path) {
    std::error_code error;
    const std::uint64_t size = fs::file_size(path, error);
    // On failure the size is the largest 64-bit value, so the error has to be tested before it is
    // used.
    RETURN_IF_ERROR(to_result(error));
    return size;
}

Result<std::uint64_t> free_space(const fs::path& path) {
    std::error_code error;
    const fs::space_info space = fs::space(path, error);
    RETURN_IF_ERROR(to_result(error));
    return space.available;
}

fs::path link_target(const fs::path& path) {
    constexpr int kLongestChain = 40;  // As the system allows.
    fs::path target = path;
    for (int step = 0; step < kLongestChain; ++step) {
        std::error_code error;
        // A missing target is not a link either, so a dangling link yields the path where its file
        // would be created.
        if (!fs::is_symlink(target, error)) return target;
        const fs::path next = fs::read_symlink(target, error);
        if (error) return path;
        // A relative link counts from its own folder: /a/b/link pointing to ../c gives /a/b/../c.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    // A loop of links ends up here, and the caller gets the path it passed in.
    return path;
}

bool path_exists(const fs::path& path) {
    std::error_code ignored;
    // An error, such as a folder that may not be searched, also reads as false.
    return fs::exists(path, ignored);
}

bool is_file(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool is_folder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

}  // namespace quenlix

/*
 * Unpacks a gzipped tar into a folder, and keeps entries and link targets inside it. GzipReader
 * inflates the file, libarchive pulls those bytes through supply_tar, and Unpacker writes folders
 * and files as their headers come by. Links are collected on the way and made last, once the rest
 * of the stream has been read and its checksum has proved right. An error ends the run and leaves
 * in the folder what was written before.
 */
#include "shell/archive/tar_gz.h"

#include <array>
#include <cerrno>

#include <archive.h>
#include <archive_entry.h>

#include "base/handle.h"
#include "base/log.h"
#include "base/text.h"
#include "shell/archive/gzip_reader.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::archive"};

/// libarchive has no UTF-8 form of a name whose encoding the archive does not state.
std::string text_of(const char* utf8, const char* as_stored) {
    return to_valid_utf8(utf8 != nullptr ? utf8 : as_stored != nullptr ? as_stored : "");
}

/// The place of an entry, relative to the folder. A leading slash is dropped, as tar does.
std::optional<fs::path> confined_path(std::string_view name) {
    // "/a/./b" becomes "a/b". One component that is not a plain file name rejects the whole name.
    // A name such as "./" gives an empty path, which stands for the folder itself.
    fs::path path;
    for (const std::string_view component : split(name, '/')) {
        if (component.empty() || component == ".") continue;
        if (!is_plain_file_name(component)) return std::nullopt;
        path /= path_from_utf8(component);
    }
    return path;
}

/// What a link stands for, relative to the folder; none when that is outside.
std::optional<fs::path> link_target(archive_entry* entry, const fs::path& place) {
    // A hard link names its target from the root of the archive, a symbolic link from the folder
    // that the link is in.
    const std::string hard = text_of(archive_entry_hardlink_utf8(entry), archive_entry_hardlink(entry));
    if (!hard.empty()) return confined_path(hard);

    const fs::path target = path_from_utf8(text_of(archive_entry_symlink_utf8(entry), archive_entry_symlink(entry)));
    if (target.has_root_path()) return std::nullopt;
    // Resolved as text, without looking at the disk: "../bin/b" at the place "lib/a" gives
    // "bin/b". A target that climbs too far keeps a leading "..", which confined_path then sees.
    const fs::path resolved = (place.parent_path() / target).lexically_normal();
    // On Windows the normal form has backslashes, while confined_path splits at slashes.
    return confined_path(replace_all(to_utf8(resolved), "\\", "/"));
}

class Unpacker {
public:
    Unpacker(File archive, fs::path folder) : gzip_(std::move(archive)), folder_(std::move(folder)) {}

    Result<void> run() {
        archive_read_support_format_tar(tar_.get());
        // libarchive keeps the address of `gzip_`, so an Unpacker must not be moved once it runs.
        if (archive_read_open(tar_.get(), &gzip_, nullptr, &supply_tar, nullptr) != ARCHIVE_OK) return tar_error();
        while (true) {
            archive_entry* entry = nullptr;
            const int status = archive_read_next_header(tar_.get(), &entry);
            if (status == ARCHIVE_EOF) break;
            // After ARCHIVE_WARN the entry can still be used.
            if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return tar_error();
            RETURN_IF_ERROR(unpack(entry));
        }
        // The tar can end before the gzip stream does, and the checksum comes at the very end of
        // that.
        RETURN_IF_ERROR(read_to_checksum());
        if (!has_files_) return fail("the archive holds no files");
        // Made in the order of the archive, so a link may lead to an earlier link, which is a file
        // by then.
        for (const Link& link : links_) RETURN_IF_ERROR(create_link(link));
        return {};
    }

private:
    struct Link {
        fs::path place;
        std::optional<fs::path> target;
    };

    // The view handed over lasts until the next call, which is as long as libarchive needs it.
    // Size 0 means the end to both sides. A read error is stored in `tar`, where tar_error finds
    // it.
    static la_ssize_t supply_tar(archive* tar, void* gzip, const void** bytes) {
        const auto piece = static_cast<GzipReader*>(gzip)->read();
        if (!piece) {
            archive_set_error(tar, EIO, "%s", piece.error().c_str());
            return ARCHIVE_FATAL;
        }
        *bytes = piece->data();
        return static_cast<la_ssize_t>(piece->size());
    }

    tl::unexpected<std::string> tar_error() const {
        const char* message = archive_error_string(tar_.get());
        return fail("{}", message != nullptr ? message : "the archive is damaged");
    }

    Result<void> unpack(archive_entry* entry) {
        const std::string name = text_of(archive_entry_pathname_utf8(entry), archive_entry_pathname(entry));
        const auto place = confined_path(name);
        // A hard link may carry the type of a regular file, so links are sorted out before types.
        // Types not named below, such as devices, are passed over.
        const auto type = archive_entry_filetype(entry);
        if (!place) {
            kLog.warn("Skipping archive entry outside the folder: {}", quote(name));
        } else if (type == AE_IFLNK || archive_entry_hardlink(entry) != nullptr) {
            // Its target may come later in the archive.
            links_.push_back({*place, link_target(entry, *place)});
        } else if (type == AE_IFDIR) {
            return create_folders(folder_ / *place);
        } else if (type == AE_IFREG) {
            return write_content(folder_ / *place);
        }
        return {};
    }

    Result<void> write_content(const fs::path& path) {
        // An archive may hold a file without an entry for its folder.
        RETURN_IF_ERROR(create_folders(path.parent_path()));
        ASSIGN_OR_RETURN(auto file, File::open(path, OpenMode::Truncate));
        // An empty file counts as well; folders and links alone do not.
        has_files_ = true;
        std::array<char, 64 << 10> block;
        while (const la_ssize_t count = archive_read_data(tar_.get(), block.data(), block.size())) {
            if (count < 0) return tar_error();
            RETURN_IF_ERROR(file.write({block.data(), static_cast<std::size_t>(count)}));
        }
        return file.sync();
    }

    Result<void> read_to_checksum() {
        while (true) {
            ASSIGN_OR_RETURN(const auto piece, gzip_.read());
            if (piece.empty()) return {};
        }
    }

    Result<void> create_link(const Link& link) const {
        const fs::path path = folder_ / link.place;
        // A file that is already there wins over a link of the same name.
        if (!link.target || !is_file(folder_ / *link.target) || path_exists(path)) {
            kLog.warn("Skipping archive link that leads to no file of the archive: {}", quote(to_utf8(link.place)));
            return {};
        }
        RETURN_IF_ERROR(create_folders(path.parent_path()));
        std::error_code error;
        fs::create_hard_link(folder_ / *link.target, path, error);
        // Not every file system has hard links. A copy that succeeds clears the error.
        if (error) fs::copy_file(folder_ / *link.target, path, error);
        if (error) return fail_with(error.message());
        return {};
    }

    // Declared before `tar_`, and so destroyed after it, since libarchive reads from it.
    GzipReader gzip_;
    const Handle<archive, archive_read_free> tar_{archive_read_new()};
    const fs::path folder_;
    std::vector<Link> links_;
    bool has_files_ = false;
};

}  // namespace

Result<void> unpack_tar_gz(File archive, const fs::path& folder) {
    return Unpacker(std::move(archive), folder).run();
}

}  // namespace quenlix

/*
 * Puts an update in place, either by exchanging the program folder for an unpacked archive or by
 * starting an installer. The exchange prepares and checks everything in a staging folder first,
 * then makes two renames, and only then moves leftover files across from the retired folder. An
 * error before the first rename thus leaves the program folder untouched.
 */
#include "shell/updater/installation.h"

#include "base/crypto.h"
#include "base/file.h"
#include "base/log.h"
#include "base/scope_exit.h"
#include "platform/opener.h"
#include "shell/archive/tar_gz.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::updater"};

// The random part keeps an attempt from meeting folders that earlier ones left behind, such as a
// retired folder that was kept.
fs::path unique_sibling(const fs::path& path, std::string_view purpose) {
    return with_suffix(path, fmt::format(".{}-{}", purpose, to_hex(random_bytes(8))));
}

/// Whatever the new folder lacks may be the user's own.
Result<void> carry_over(const fs::path& old_folder, const fs::path& new_folder) {
    std::error_code error;
    for (fs::directory_iterator entry(old_folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path counterpart = new_folder / entry->path().filename();
        if (!path_exists(counterpart)) {
            RETURN_IF_ERROR(rename_path(entry->path(), counterpart));
        } else if (!entry->is_symlink() && is_folder(entry->path())) {
            // A folder present on both sides is merged entry by entry, while for a file the new
            // one wins and the old one stays behind. Links are not followed, since that would move
            // files out of a place beyond the old folder.
            RETURN_IF_ERROR(carry_over(entry->path(), counterpart));
        }
    }
    if (error) return fail_with(error.message());
    return {};
}

}  // namespace

Result<void> replace_program_folder(const fs::path& executable, std::string_view archive) {
    const fs::path folder = executable.parent_path();
    // Beside the folder, because a rename cannot cross file systems.
    const fs::path staging = unique_sibling(folder, "new");
    const fs::path unpacked = staging / "program";
    // Set up before the folder is created, so that a half-finished staging folder is removed on
    // every return. After success it holds only the package, as "program" has been moved away.
    const ScopeExit clean_up([&] { (void)remove_path(staging); });
    RETURN_IF_ERROR(create_folders(unpacked));
    RETURN_IF_ERROR(write_file(staging / "package", archive));
    ASSIGN_OR_RETURN(auto package, File::open(staging / "package", OpenMode::Read));
    RETURN_IF_ERROR(unpack_tar_gz(std::move(package), unpacked));

    const fs::path new_executable = unpacked / executable.filename();
    if (!is_file(new_executable)) return fail("the package does not hold {}", executable.filename());
    std::error_code error;
    // The new executable takes over the mode of the present one, whatever the archive recorded.
    fs::permissions(new_executable, fs::status(executable).permissions(), error);
    if (error) return fail_with(error.message());

    const fs::path retired = unique_sibling(folder, "old");
    RETURN_IF_ERROR(rename_path(folder, retired));
    // At this point nothing stands at the program's path, so a failed second rename moves the old
    // folder back before reporting the error.
    if (auto renamed = rename_path(unpacked, folder); !renamed) {
        (void)rename_path(retired, folder);
        return renamed;
    }
    if (const auto carried = carry_over(retired, folder); carried) {
        (void)remove_path(retired);
    } else {
        // The new program is already in place, so this does not fail the update. The old folder
        // stays because it may still hold files that were not moved.
        kLog.warn("The previous program folder is kept as {}: {}", retired, carried.error());
    }
    return {};
}

Result<void> start_installer(std::string_view installer) {
    // Alone in a new folder, so that it finds no foreign library beside it.
    const fs::path folder = unique_sibling(fs::temp_directory_path() / "quenlix", "update");
    const fs::path program = folder / "quenlix-setup.exe";
    RETURN_IF_ERROR(create_folders(folder));
    RETURN_IF_ERROR(write_file(program, installer));
    // The folder is not removed here, because the installer runs from it after this call has
    // returned.
    return platform::open_path(program);
}

}  // namespace quenlix

#include <zlib.h>

#include <cstdlib>

#include "fuzz_input.h"
#include "shell/archive/tar_gz.h"

// Whatever the archive holds, only folders and regular files appear, and only in the folder given. After a first
// byte of 0 the input is the archive; otherwise it is a tar file, which is compressed here, so that the checksum
// holds and the entries are reached.

namespace {

quenlix::fs::path write_archive(const std::uint8_t* data, std::size_t size) {
    const auto path = quenlix::fuzz::own_folder() / "model.tar.gz";
    if (data[0] == 0) return quenlix::fuzz::write_input(data + 1, size - 1, path.filename().string());
    gzFile compressed = gzopen(path.c_str(), "wb1");
    gzwrite(compressed, data + 1, static_cast<unsigned>(size - 1));
    gzclose(compressed);
    return path;
}

bool holds_only_plain_entries(const quenlix::fs::path& folder) {
    for (const auto& entry : quenlix::fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory() && !entry.is_regular_file()) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto path = write_archive(data, size);
    const auto place = path.parent_path();
    const auto folder = quenlix::fuzz::fresh_folder("unpacked");
    if (auto archive = quenlix::File::open(path, quenlix::OpenMode::Read)) {
        (void)quenlix::unpack_tar_gz(std::move(*archive), folder);
    }
    const auto entries = std::distance(quenlix::fs::directory_iterator(place), quenlix::fs::directory_iterator());
    if (entries != 2 || !holds_only_plain_entries(folder)) std::abort();
    return 0;
}

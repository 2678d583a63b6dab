#pragma once

#include <string_view>
#include <vector>

#include <zlib.h>

#include "base/file.h"

namespace quenlix {

/// Decompresses a gzip file piece by piece. Unlike libarchive's own filter it checks the file's checksum, which is
/// all that guards an archive without a published digest.
class GzipReader {
public:
    explicit GzipReader(File file);
    GzipReader(const GzipReader&) = delete;
    GzipReader& operator=(const GzipReader&) = delete;
    ~GzipReader();

    /// The view lasts until the next read. An empty one is the end, and means that the checksum was right.
    Result<std::string_view> read();

private:
    File file_;
    std::vector<char> input_;
    std::vector<char> output_;
    z_stream stream_{};
    int status_;
};

}  // namespace quenlix

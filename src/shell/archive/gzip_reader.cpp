/*
 * Inflates a gzip file through two fixed buffers. `status_` carries zlib's last answer from one
 * read to the next, so a failed inflateInit2 surfaces at the first read.
 */
#include "shell/archive/gzip_reader.h"

namespace quenlix {
namespace {

constexpr std::size_t kBufferSize = 256 << 10;

/// zlib's way to ask for the gzip wrapping.
constexpr int kGzipWindowBits = MAX_WBITS + 16;

}  // namespace

GzipReader::GzipReader(File file)
    : file_(std::move(file)),
      input_(kBufferSize),
      output_(kBufferSize),
      status_(inflateInit2(&stream_, kGzipWindowBits)) {}

GzipReader::~GzipReader() {
    inflateEnd(&stream_);
}

Result<std::string_view> GzipReader::read() {
    stream_.next_out = reinterpret_cast<Bytef*>(output_.data());
    stream_.avail_out = kBufferSize;
    // After Z_STREAM_END the loop is skipped, which makes the next view empty.
    while (status_ == Z_OK && stream_.avail_out > 0) {
        if (stream_.avail_in == 0) {
            ASSIGN_OR_RETURN(stream_.avail_in, file_.read(input_));
            stream_.next_in = reinterpret_cast<Bytef*>(input_.data());
        }
        status_ = inflate(&stream_, Z_NO_FLUSH);
    }
    // At the end of the file no input arrives, and inflate, unable to advance, answers
    // Z_BUF_ERROR.
    if (status_ == Z_BUF_ERROR) return fail("the archive is truncated");
    if (status_ != Z_OK && status_ != Z_STREAM_END) return fail("{}", stream_.msg ? stream_.msg : zError(status_));
    return std::string_view(output_.data(), kBufferSize - stream_.avail_out);
}

}  // namespace quenlix

/*
 * Recordings are written as a 44-byte header followed by 16-bit samples, in blocks so that the
 * encoded file is never held in memory whole. Both readers share one walk over the file's chunks,
 * which checks the format and stops at the first sample; the sample reader then goes on from
 * there. Sizes found in a file are not trusted for allocation, and a file that ends too early is
 * an error.
 */
#include "audio_toolkit/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/file.h"
#include "base/log.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::audio_toolkit::audio::utils"};

constexpr float kFullScale = 32767.0F;
// Even, so that a block read back never splits a sample of one or two bytes.
constexpr std::uint32_t kBlockBytes = 8192;
// What follows the size field: 4 bytes for the WAVE tag, 24 for the fmt chunk and 8 for the head
// of the data chunk.
constexpr std::uint32_t kRiffBytesBeforeSamples = 36;
constexpr std::uint32_t kPlainFormatBytes = 16;
constexpr std::uint32_t kExtensibleFormatBytes = 40;
constexpr std::uint16_t kIntegerTag = 1;
constexpr std::uint16_t kFloatTag = 3;
constexpr std::uint16_t kExtensibleTag = 0xFFFE;

template <std::unsigned_integral Number>
void append_little_endian(std::string& bytes, Number value) {
    // Shifting instead of copying memory gives the same bytes on a host of either byte order.
    for (std::size_t index = 0; index < sizeof value; ++index) bytes += static_cast<char>(value >> (8 * index));
}

template <std::unsigned_integral Number>
Number little_endian_at(std::string_view bytes, std::size_t offset) {
    Number value = 0;
    for (std::size_t index = 0; index < sizeof value; ++index) {
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over
        // the higher bytes.
        value |= static_cast<Number>(static_cast<unsigned char>(bytes[offset + index])) << (8 * index);
    }
    return value;
}

std::int16_t quantize(float sample) {
    // NaN would pass through the clamp, and converting it, or a value out of range, to an integer
    // is undefined. The fraction is cut off: 0.5 becomes 16383.
    return std::isnan(sample) ? 0 : static_cast<std::int16_t>(std::clamp(sample * kFullScale, -32768.0F, 32767.0F));
}

std::string recording_header(std::uint32_t data_bytes) {
    std::string bytes = "RIFF";
    // Three samples make 6 data bytes, so the size here is 42 and the file has 50 bytes.
    append_little_endian(bytes, kRiffBytesBeforeSamples + data_bytes);
    bytes += "WAVEfmt ";
    append_little_endian(bytes, kPlainFormatBytes);
    append_little_endian(bytes, kIntegerTag);
    append_little_endian<std::uint16_t>(bytes, 1);  // channels
    append_little_endian(bytes, kSampleRate);
    append_little_endian(bytes, 2 * kSampleRate);    // bytes a second
    append_little_endian<std::uint16_t>(bytes, 2);   // bytes a frame
    append_little_endian<std::uint16_t>(bytes, 16);  // bits a sample
    bytes += "data";
    append_little_endian(bytes, data_bytes);
    return bytes;
}

Result<std::string> read_exactly(File& file, std::size_t count) {
    std::string bytes(count, '\0');
    ASSIGN_OR_RETURN(const std::size_t got, file.read(bytes));
    if (got < count) return fail("Failed to read enough bytes.");
    return bytes;
}

auto ill_formed(std::string_view reason) {
    return fail("Ill-formed WAVE file: {}", reason);
}

struct Layout {
    WavHeader header;
    std::uint32_t bytes_per_sample = 0;
};

Result<Layout> parse_format(std::string_view chunk) {
    if (chunk.size() < kPlainFormatBytes) return ill_formed("the fmt chunk is too short");
    auto tag = little_endian_at<std::uint16_t>(chunk, 0);
    // The extensible format keeps the real encoding in the first two bytes of its subformat, at
    // offset 24. A chunk too short for that keeps the extensible tag and is refused below.
    if (tag == kExtensibleTag && chunk.size() >= kExtensibleFormatBytes) {
        tag = little_endian_at<std::uint16_t>(chunk, 24);
    }
    if (tag != kIntegerTag && tag != kFloatTag) return fail("The WAVE file's sample encoding is not supported");

    const WavHeader header{.sample_rate = little_endian_at<std::uint32_t>(chunk, 4),
                           .channels = little_endian_at<std::uint16_t>(chunk, 2),
                           .bits_per_sample = little_endian_at<std::uint16_t>(chunk, 14),
                           .sample_kind = tag == kFloatTag ? WavSampleKind::Float : WavSampleKind::Int};
    // Rounded up to whole bytes: 12 bits take 2.
    const std::uint32_t bytes_per_sample = (header.bits_per_sample + 7) / 8;
    const std::uint32_t frame_bytes = bytes_per_sample * header.channels;
    // Refusing zero here also protects `read_layout`, which divides by both factors.
    if (frame_bytes == 0 || frame_bytes != little_endian_at<std::uint16_t>(chunk, 12)) {
        return ill_formed("the fmt chunk is inconsistent");
    }
    return Layout{header, bytes_per_sample};
}

/// Leaves the file at its first sample.
Result<Layout> read_layout(File& file) {
    ASSIGN_OR_RETURN(const std::string riff, read_exactly(file, 12));
    if (!riff.starts_with("RIFF") || !riff.ends_with("WAVE")) return ill_formed("no RIFF/WAVE tag found");

    // Starts as a failure, so that a data chunk that comes before any fmt chunk reports the
    // missing format.
    Result<Layout> layout = ill_formed("the fmt chunk is missing");
    for (std::uint64_t position = riff.size();;) {
        ASSIGN_OR_RETURN(const std::string chunk, read_exactly(file, 8));
        const auto size = little_endian_at<std::uint32_t>(chunk, 4);
        if (chunk.starts_with("data")) {
            // Only the chunk's 8-byte head has been read, so the file now stands at the first
            // sample.
            if (!layout) return layout;
            if (size % (layout->bytes_per_sample * layout->header.channels) != 0) {
                return ill_formed("the data chunk does not hold whole samples");
            }
            layout->header.sample_count = size / layout->bytes_per_sample;
            return layout;
        }
        if (chunk.starts_with("fmt ")) {
            // The cap keeps a huge announced size from being allocated; the fields in use all lie
            // within it.
            ASSIGN_OR_RETURN(const std::string format, read_exactly(file, std::min(size, kExtensibleFormatBytes)));
            layout = parse_format(format);
        }
        // Chunks are padded to an even length: one of 5 bytes moves the position by 8 + 5 + 1 =
        // 14. Seeking from the announced size also skips what the cap left unread. A file without
        // a data chunk ends the loop when the next head cannot be read.
        position += chunk.size() + size + size % 2;
        RETURN_IF_ERROR(file.seek(position));
    }
}

}  // namespace

Result<void> save_wav_file(const fs::path& path, std::span<const float> samples) {
    // Both size fields have 32 bits, which allows 2147483629 samples. The check comes before the
    // file is opened, since opening truncates an existing one.
    if (samples.size() > (std::numeric_limits<std::uint32_t>::max() - kRiffBytesBeforeSamples) / 2) {
        return fail("The recording is too long for a WAV file");
    }
    ASSIGN_OR_RETURN(File file, File::open(path, OpenMode::Truncate));
    std::string bytes = recording_header(static_cast<std::uint32_t>(2 * samples.size()));
    for (const float sample : samples) {
        append_little_endian(bytes, static_cast<std::uint16_t>(quantize(sample)));
        // The header travels in the first block. What remains after the loop, for an empty
        // recording just the header, is written below.
        if (bytes.size() < kBlockBytes) continue;
        RETURN_IF_ERROR(file.write(bytes));
        bytes.clear();
    }
    RETURN_IF_ERROR(file.write(bytes));
    RETURN_IF_ERROR(file.flush());
    kLog.debug("Saved WAV file: {}", path);
    return {};
}

Result<WavHeader> read_wav_header(const fs::path& path) {
    ASSIGN_OR_RETURN(File file, File::open(path, OpenMode::Read));
    ASSIGN_OR_RETURN(const Layout layout, read_layout(file));
    return layout.header;
}

Result<Samples> read_wav_samples(const fs::path& path) {
    ASSIGN_OR_RETURN(File file, File::open(path, OpenMode::Read));
    ASSIGN_OR_RETURN(const Layout layout, read_layout(file));
    const std::size_t width = layout.bytes_per_sample;
    if (layout.header.sample_kind != WavSampleKind::Int || width > 2) {
        return fail("The WAVE file's samples are not integers of at most 16 bits");
    }

    // Nothing is reserved: the announced count may be a lie.
    Samples samples;
    // Each pass adds exactly the samples it has read, so the difference reaches zero and cannot
    // wrap. If the file holds fewer than announced, the whole read fails and no partial result is
    // returned.
    while (const std::size_t remaining = layout.header.sample_count - samples.size()) {
        ASSIGN_OR_RETURN(const std::string bytes,
                         read_exactly(file, std::min<std::size_t>(remaining * width, kBlockBytes)));
        for (std::size_t offset = 0; offset < bytes.size(); offset += width) {
            // Samples of 8 bits are unsigned with silence at 128, wider ones are signed.
            const int value = width == 1 ? little_endian_at<std::uint8_t>(bytes, offset) - 128
                                         : static_cast<std::int16_t>(little_endian_at<std::uint16_t>(bytes, offset));
            samples.push_back(static_cast<float>(value) / kFullScale);
        }
    }
    return samples;
}

}  // namespace quenlix

/*
 * Checks WAV writing and reading against files assembled byte by byte. Small builders nest into
 * each other, from numbers through format fields and chunks to a whole file, so a test can bend
 * one part and keep the others valid. Writing is compared with exact bytes; reading is tried on
 * valid files of other layouts and on damaged ones, where the error text shows which check refused
 * them.
 */
#include "audio_toolkit/audio/wav.h"

#include <cmath>

#include <gmock/gmock.h>

#include "base/file.h"
#include "support/places.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string number(std::uint32_t value, int bytes) {
    std::string text;
    // Lowest byte first, as RIFF requires: 16000 is 0x3E80 and becomes 80 3E 00 00. More than four
    // bytes would shift a 32-bit value by its full width, which is undefined.
    for (int index = 0; index < bytes; ++index) text += static_cast<char>(value >> (8 * index));
    return text;
}

std::string format_fields(int tag, int channels, int rate, int bits) {
    // One mono 16-bit frame takes 2 bytes, so 16000 frames a second make a byte rate of 32000.
    const int frame_bytes = channels * bits / 8;
    return number(tag, 2) + number(channels, 2) + number(rate, 4) + number(rate * frame_bytes, 4) +
           number(frame_bytes, 2) + number(bits, 2);
}

std::string chunk(const std::string& id, const std::string& body) {
    // Bodies of odd length get a zero byte that the size field does not count: "odd" is stored
    // with size 3 but occupies 4 bytes.
    return id + number(body.size(), 4) + body + std::string(body.size() % 2, '\0');
}

std::string wave(const std::string& chunks) {
    return chunk("RIFF", "WAVE" + chunks);
}

const std::string kRecordingFormat = chunk("fmt ", format_fields(1, 1, 16000, 16));

TEST(Wav, WritesTheRecordingFormatOverAnOlderFile) {
    const TemporaryFolder folder;
    // The older file has 500 bytes and the new one 56, so any remains would show in the
    // comparison.
    const fs::path path = folder.write("a.wav", std::string(500, 'x'));
    must(save_wav_file(path, Samples{1.0F, -1.0F, 0.5F, 1.5F, -1.5F, NAN}));
    // Samples are scaled by 32767 and truncated, so 0.5 becomes 16383. Values beyond the 16-bit
    // range are clamped and NaN becomes 0. The s suffix keeps the zero bytes, at which a plain
    // literal would be cut off.
    EXPECT_EQ(must(read_file(path)),
              wave(kRecordingFormat + chunk("data", "\xff\x7f\x01\x80\xff\x3f\xff\x7f\x00\x80\x00\x00"s)));
    EXPECT_THAT(must(read_wav_samples(path)), ElementsAre(1, -1, 16383 / 32767.0F, 1, -32768 / 32767.0F, 0));

    // With the 44 bytes before the samples, 4074 of them make a file of exactly 8192 bytes; 0
    // leaves an empty data chunk.
    for (const std::size_t count : {0, 4074, 16001}) {
        must(save_wav_file(path, Samples(count, 1.0F)));
        EXPECT_EQ(must(read_wav_header(path)).sample_count, count);
        EXPECT_EQ(must(read_wav_samples(path)), Samples(count, 1.0F));
    }
    // A missing parent folder is an error and is not created.
    EXPECT_FALSE(save_wav_file(folder / "missing/a.wav", {}));
}

TEST(Wav, ReadsOtherProgramsFilesAsTheyAre) {
    const TemporaryFolder folder;
    // The 22 counts the bytes after it: 2 + 4 + 2 + 14.
    const std::string extensible = format_fields(0xFFFE, 2, 44100, 16) + number(22, 2) + number(16, 2) + number(3, 4) +
                                   number(1, 2) + std::string(14, '\0');
    const fs::path stereo =
        folder.write("stereo.wav", wave(chunk("LIST", "odd") + chunk("fmt ", extensible) +
                                        chunk("data", "\xff\x7f\x00\x00"s) + chunk("id3 ", "tags")));
    const WavHeader header = must(read_wav_header(stereo));
    EXPECT_EQ(header.sample_rate, 44100);
    EXPECT_EQ(header.channels, 2);
    // Stereo samples come back interleaved, not mixed. To get here the reader has to skip the
    // chunk before the format, including its padding byte.
    EXPECT_THAT(must(read_wav_samples(stereo)), ElementsAre(1, 0));

    const fs::path bytes =
        folder.write("bytes.wav", wave(chunk("fmt ", format_fields(1, 1, 8000, 8)) + chunk("data", "\x00\xff"s)));
    // 8-bit samples are centred on 128 but not widened to the 16-bit range, so a full-scale 255
    // gives only 127 / 32767.
    EXPECT_THAT(must(read_wav_samples(bytes)), ElementsAre(-128 / 32767.0F, 127 / 32767.0F));
}

TEST(Wav, RefusesBrokenAndLyingFiles) {
    const std::string four_bytes = chunk("data", "abcd");
    // Sizes near the 32-bit limit must end in the ordinary error for missing bytes, without
    // wrapping around. Three bytes cannot be whole 16-bit samples, and a data chunk before any
    // format is refused.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Failed to read enough bytes."},
        {"This is only a text file.", "no RIFF/WAVE tag"},
        {wave(kRecordingFormat), "Failed to read enough bytes."},
        {wave(kRecordingFormat + four_bytes).substr(0, 47), "Failed to read enough bytes."},
        {wave(kRecordingFormat + "data" + number(0xFFFFFFFE, 4) + "abcd"), "Failed to read enough bytes."},
        {wave("junk" + number(0xFFFFFFFF, 4) + kRecordingFormat + four_bytes), "Failed to read enough bytes."},
        {wave(kRecordingFormat + chunk("data", "abc")), "whole samples"},
        {wave(four_bytes), "missing"},
        {wave(chunk("fmt ", "tiny") + four_bytes), "too short"},
        {wave(chunk("fmt ", format_fields(1, 0, 16000, 16)) + four_bytes), "inconsistent"},
        {wave(chunk("fmt ", format_fields(7, 1, 8000, 8)) + four_bytes), "not supported"},
        {wave(chunk("fmt ", format_fields(3, 1, 16000, 32)) + four_bytes), "at most 16 bits"},
        {wave(chunk("fmt ", format_fields(1, 1, 16000, 32)) + four_bytes), "at most 16 bits"},
    };
    const TemporaryFolder folder;
    for (const auto& [bytes, error] : cases) {
        EXPECT_THAT(error_of(read_wav_samples(folder.write("a.wav", bytes))), HasSubstr(error));
    }
}

}  // namespace
}  // namespace quenlix::testing

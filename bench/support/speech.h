#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "audio_toolkit/audio/wav.h"
#include "base/environment.h"
#include "base/path.h"
#include "support/results.h"
#include "support/signals.h"

namespace quenlix::bench {

/// The readings of those numbers of the LibriVox clips, one after the other, with no pause between them beyond the
/// recordings' own.
inline std::vector<float> readings(std::initializer_list<std::string_view> numbers) {
    std::vector<float> samples;
    for (const std::string_view number : numbers) {
        const auto reading = testing::must(read_wav_samples(testing::human_speech_file(number)));
        samples.insert(samples.end(), reading.begin(), reading.end());
    }
    return samples;
}

/// 18.45 s of a person reading three sentences.
inline std::vector<float> eighteen_seconds_of_speech() {
    return readings({"0870", "0890", "0920"});
}

/// 16.44 s of a person reading three sentences.
inline std::vector<float> sixteen_seconds_of_speech() {
    return readings({"0870", "0920", "0930"});
}

/// Why a row of Whisper small was skipped.
inline constexpr std::string_view kNoWhisperSmall = "QUENLIX_WHISPER_SMALL names no file (scripts/bench gets one)";

/// The conversion of openai/whisper-small that QUENLIX_WHISPER_SMALL names, too large to keep with the weights that the
/// tests hear; none where it names no file.
inline std::optional<fs::path> whisper_small() {
    const auto file = get_environment("QUENLIX_WHISPER_SMALL");
    if (!file || !fs::exists(path_from_utf8(*file))) return std::nullopt;
    return path_from_utf8(*file);
}

}  // namespace quenlix::bench

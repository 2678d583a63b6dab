#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "audio_toolkit/audio/wav.h"
#include "support/results.h"
#include "support/signals.h"

namespace quenlix::bench {

/// 18.45 s of a person reading three sentences, with no pause between them beyond the recordings' own.
inline std::vector<float> eighteen_seconds_of_speech() {
    std::vector<float> samples;
    for (const std::string_view number : {"0870", "0890", "0920"}) {
        const auto reading = testing::must(read_wav_samples(testing::human_speech_file(number)));
        samples.insert(samples.end(), reading.begin(), reading.end());
    }
    return samples;
}

}  // namespace quenlix::bench

#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "base/path.h"

namespace quenlix::testing {

std::vector<float> sine(double hertz, float amplitude, double sample_rate, std::size_t count);

/// The same every time.
std::vector<float> white_noise(float deviation, std::size_t count);

/// The sum of the squares.
double energy(std::span<const float> samples);

/// Recordings of a person reading aloud, of 3 to 7 seconds each, as 16 kHz mono WAV files (pocketsphinx-testdata).
std::vector<fs::path> human_speech_files();

/// One of them by its number: "0870", "0880", "0890", "0920" or "0930".
fs::path human_speech_file(std::string_view number);

}  // namespace quenlix::testing

/*
 * Makes test sounds by formula or from a fixed random sequence, measures them, and names recorded
 * speech files without checking that they exist.
 */
#include "support/signals.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>

namespace quenlix::testing {

std::vector<float> sine(double hertz, float amplitude, double sample_rate, std::size_t count) {
    std::vector<float> samples(count);
    for (std::size_t index = 0; index < count; ++index) {
        // Taken from the index rather than added up, so that rounding doesn't build up. For 1000
        // Hz at 16000 samples a second, index 4 is a quarter turn: the sample equals the
        // amplitude.
        const double phase = 2 * std::numbers::pi * hertz * static_cast<double>(index) / sample_rate;
        samples[index] = amplitude * static_cast<float>(std::sin(phase));
    }
    return samples;
}

std::vector<float> white_noise(float deviation, std::size_t count) {
    // Default seed, made anew in each call: a shorter request yields the start of a longer one.
    std::mt19937 generator;
    std::normal_distribution<float> distribution;
    std::vector<float> samples(count);
    std::ranges::generate(samples, [&] { return deviation * distribution(generator); });
    return samples;
}

double energy(std::span<const float> samples) {
    // The 0.0 makes the sum a double; an integer 0 would drop the fractions.
    return std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
}

fs::path human_speech_file(std::string_view number) {
    return fmt::format("/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-{}.wav",
                       number);
}

std::vector<fs::path> human_speech_files() {
    std::vector<fs::path> files;
    for (const char* number : {"0880", "0930", "0890", "0920", "0870"}) files.push_back(human_speech_file(number));
    return files;
}

}  // namespace quenlix::testing

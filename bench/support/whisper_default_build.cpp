// whisper.cpp built as its own build does by default, with ggml's threads from OpenMP: the baseline of the library's
// runs. whisper_default_build MODEL SAMPLES LONGEST transcribes the raw 32-bit float samples at 16 kHz in that file
// once for each line of its standard input, with the parameters and the threads that the library gives whisper.cpp on
// a quiet machine, so that a benchmark can alternate its runs with others in one process. It prints that count, then
// the milliseconds of each run, each on a line of its own, and ends at the end of its input, or in a run that takes
// longer than LONGEST seconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>
#include <whisper.h>

#include "library_params.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    std::ifstream file(argv[2], std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy(bytes.begin(), bytes.begin() + samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));

    whisper_log_set([](ggml_log_level, const char*, void*) {}, nullptr);
    whisper_context* context = whisper_init_from_file_with_params(argv[1], whisper_context_default_params());
    if (!context || samples.empty()) return 1;
    const whisper_full_params params = quenlix::bench::library_params(context);
    std::printf("%d\n", params.n_threads);
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        alarm(static_cast<unsigned>(std::atoi(argv[3])));
        const auto start = std::chrono::steady_clock::now();
        if (whisper_full(context, params, samples.data(), static_cast<int>(samples.size())) != 0) return 1;
        alarm(0);
        std::printf("%.1f\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        std::fflush(stdout);
    }
    whisper_free(context);
    return 0;
}

// Feeds recordings to a live stream as a dictation does, and prints for each, as a line of JSON, what a run over the
// same samples writes, what the stream's final text is, and how long each took. For measuring trained models by hand:
//
//     stream_check MODEL RECORDING...
//
// Each RECORDING is one or more WAV files of 16 kHz mono, joined by "+" into one recording.

#include <chrono>
#include <iostream>

#include <nlohmann/json.hpp>

#include "audio_toolkit/audio/wav.h"
#include "base/text.h"
#include "support/results.h"
#include "vocalith_binding/logging.h"
#include "vocalith_binding/stream.h"

using namespace quenlix;
using namespace quenlix::testing;
using namespace vocalith_binding;

namespace {

/// What the recorder hands over at a time.
constexpr std::size_t kBlock = 480;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<float> join_recordings(std::string_view names) {
    std::vector<float> samples;
    for (const auto name : split(names, '+')) {
        const auto part = must(read_wav_samples(path_from_utf8(name)));
        samples.insert(samples.end(), part.begin(), part.end());
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: stream_check MODEL RECORDING...\n";
        return 2;
    }
    install_log_callback();
    must(init_backends_default());
    auto session = must(NativeSession::create(must(NativeModel::load(path_from_utf8(argv[1])))));
    const bool streams = session.model().capabilities().supports_streaming;

    for (int argument = 2; argument < argc; ++argument) {
        const std::vector<float> samples = join_recordings(argv[argument]);
        nlohmann::json line{{"recording", argv[argument]}, {"seconds", samples.size() / 16000.0}};

        auto start = std::chrono::steady_clock::now();
        line["run"] = must(session.run(samples, {})).full_text;
        line["run_seconds"] = seconds_since(start);

        if (streams) {
            auto stream = must(NativeStream::begin(session, {}));
            start = std::chrono::steady_clock::now();
            for (std::size_t offset = 0; offset < samples.size(); offset += kBlock) {
                must(stream.feed(std::span(samples).subspan(offset, std::min(kBlock, samples.size() - offset))));
            }
            line["feed_seconds"] = seconds_since(start);
            start = std::chrono::steady_clock::now();
            must(stream.finalize());
            line["finalize_seconds"] = seconds_since(start);
            line["stream"] = session.read_result().full_text;
        }
        std::cout << line.dump() << std::endl;
    }
    return 0;
}

// What the road from the capture callback to the recording adds to the Silero model that it feeds.

#include "audio_toolkit/audio/capture_state.h"
#include "audio_toolkit/audio/rate_converter.h"
#include "audio_toolkit/audio/recording_builder.h"
#include "audio_toolkit/audio/wav.h"
#include "audio_toolkit/vad/silero_vad.h"
#include "support/compare.h"
#include "support/places.h"
#include "support/results.h"
#include "support/signals.h"

namespace quenlix {
namespace {

constexpr platform::InputConfig kDevice{48000, 2};
// 480 stereo frames, which is 10 ms at 48 kHz; the samples are interleaved, so a buffer holds 960
// of them.
constexpr std::size_t kBufferSamples = 2 * 480;

// Raises the speech to the device's rate first and then repeats every sample once per channel, so
// two channels turn a, b into a, a, b, b.
Samples as_the_device_hears(const Samples& speech) {
    RateConverter converter(kSampleRate, kDevice.sample_rate);
    Samples interleaved;
    for (const float sample : converter.process(speech))
        interleaved.insert(interleaved.end(), kDevice.channels, sample);
    return interleaved;
}

void run() {
    const auto silero = [] {
        return testing::must(SileroVad::create(testing::bin_dir() / "resources/models/silero_vad_v4.onnx"));
    };
    const Samples speech = testing::must(read_wav_samples(testing::human_speech_files().back()));
    const Samples captured = as_the_device_hears(speech);

    std::atomic<bool> failed;
    CaptureState capture(kDevice, std::nullopt, failed);
    VadGate gate = make_vad_gate(silero());
    const RecorderCallbacks callbacks{[](const BandLevels& levels) { bench::keep(levels); },
                                      [](std::span<const float> samples) { bench::keep(samples); }};
    RecordingBuilder builder(kDevice.sample_rate, gate, callbacks);
    const auto record = [&] {
        builder.start(VadMode::Normal);
        // Only whole buffers go in: 2,000 samples would give two, and the last 80 would be left
        // out. Each buffer is read back before the next is written, so no backlog builds up in the
        // ring.
        for (std::span rest(captured); rest.size() >= kBufferSamples; rest = rest.subspan(kBufferSamples)) {
            capture.input_data_callback(std::as_bytes(rest.first(kBufferSamples)));
            capture.ring().read(kBufferSamples, [&](auto block) { builder.process_captured_samples(block); });
        }
        bench::keep(builder.finish());
    };

    const auto bare = silero();
    const auto judge_frames = [&] {
        constexpr std::size_t kFrame = SileroVad::kFrameSamples;
        // The same bare model serves every repetition, and Silero carries state from frame to
        // frame, so each pass has to start afresh.
        bare->reset();
        // Walks the speech at its original rate, not the captured copy, so resampling stays out of
        // this side.
        for (std::span rest(speech); rest.size() >= kFrame; rest = rest.subspan(kFrame)) {
            bench::keep(bare->is_voice(rest.first(kFrame)));
        }
    };
    bench::compare({"7 s of 48 kHz stereo, ring to recording", "Silero alone on the same frames", 1.5}, record,
                   judge_frames, 41);
}

}  // namespace
}  // namespace quenlix

int main() {
    quenlix::run();
}

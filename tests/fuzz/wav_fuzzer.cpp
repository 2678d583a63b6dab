/*
 * Writes the input to a file once and runs both WAV readers, header and samples, over it.
 */
#include "audio_toolkit/audio/wav.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = quenlix::fuzz::write_input(data, size);
    (void)quenlix::read_wav_header(path);
    (void)quenlix::read_wav_samples(path);
    return 0;
}

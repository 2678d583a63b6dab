/*
 * Decodes a sound file held in memory into interleaved float samples, all in one buffer.
 */
#include "platform/sound.h"

#include "base/scope_exit.h"
#include "platform/miniaudio/session.h"

namespace quenlix::platform {

Result<Sound> decode_sound(std::string_view file_bytes) {
    constexpr ma_uint64 kFramesPerRead = 4096;

    // The zeros keep the file's own channel count and sample rate.
    const ma_decoder_config config = ma_decoder_config_init(ma_format_f32, 0, 0);
    ma_decoder decoder;
    RETURN_IF_ERROR(miniaudio::check(ma_decoder_init_memory(file_bytes.data(), file_bytes.size(), &config, &decoder))
                        .context("Unrecognized sound format"));
    const ScopeExit release([&] { ma_decoder_uninit(&decoder); });

    // Read to the end rather than by the announced length, which may be a lie.
    Sound sound{decoder.outputSampleRate, decoder.outputChannels};
    // A short read ends the loop: 10000 frames arrive as 4096, 4096 and 1808. A file of exactly
    // 8192 frames takes a third read, which yields none.
    for (ma_uint64 frames = kFramesPerRead; frames == kFramesPerRead;) {
        const std::size_t filled = sound.samples.size();
        sound.samples.resize(filled + kFramesPerRead * sound.channels);
        const ma_result result = ma_decoder_read_pcm_frames(&decoder, &sound.samples[filled], kFramesPerRead, &frames);
        // Reaching the end is no failure; any other error discards what was decoded so far.
        if (result != MA_AT_END) RETURN_IF_ERROR(miniaudio::check(result));
        // Cuts off the part of the block that the read did not fill.
        sound.samples.resize(filled + frames * sound.channels);
    }
    return sound;
}

}  // namespace quenlix::platform

#pragma once

#include <cstdint>

#include "base/file.h"
#include "status.h"

namespace vocalith {

/// The header of a ggml Whisper file, after its magic number.
struct ModelShape {
    std::int32_t vocabulary_size;
    std::int32_t audio_positions;
    std::int32_t audio_width;
    std::int32_t audio_heads;
    std::int32_t audio_layers;
    std::int32_t text_positions;
    std::int32_t text_width;
    std::int32_t text_heads;
    std::int32_t text_layers;
    std::int32_t mel_bands;
    std::int32_t weight_format;
};

/// Checks the structure of a whole model file, without reading its weights. whisper.cpp trusts every number in a file:
/// it aborts, overruns a buffer or leaks the weights on a bad one, and takes a file that is cut short for a whole one.
Outcome<ModelShape> inspect_model_file(quenlix::File& file, std::uint64_t file_size);

}  // namespace vocalith

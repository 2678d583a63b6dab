#pragma once

#include <cstdint>

#include "vocalith_engines/error.h"

namespace vocalith_engines {

/// The dimensions of a Moonshine streaming model, named as in its "streaming_config.json".
struct StreamingConfig {
    static EngineResult<StreamingConfig> load(const fs::path& path);

    std::int64_t max_seq_len;
    std::int64_t encoder_dim;
    std::int64_t decoder_dim;
    std::int64_t depth;
    std::int64_t nheads;
    std::int64_t head_dim;
    std::int64_t vocab_size;
    std::int64_t bos_id;
    std::int64_t eos_id;
    std::int64_t frame_len;
    std::int64_t total_lookahead;
    std::int64_t d_model_frontend;
    std::int64_t c1;
    std::int64_t c2;
};

}  // namespace vocalith_engines

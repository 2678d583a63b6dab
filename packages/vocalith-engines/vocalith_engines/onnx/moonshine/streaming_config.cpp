/*
 * Reads the streaming model's dimensions and token ids from a JSON file. Each member goes through
 * `integer_member`, which turns anything unusable into 0, and the checks afterwards decide where 0
 * is acceptable.
 */
#include "vocalith_engines/onnx/moonshine/streaming_config.h"

#include <algorithm>

#include "vocalith_engines/onnx/model_files.h"
#include "vocalith_engines/onnx/moonshine/model_json.h"

namespace vocalith_engines {
namespace {

constexpr std::int64_t kDefaultMaxSequenceLength = 448;

/// 0 unless the member is an integer that fits.
std::int64_t integer_member(const nlohmann::json& document, const char* name) {
    const auto member = document.find(name);
    // A number written as 6.0 or "6" is not an integer to the parser and reads as 0, just like an
    // absent member.
    if (member == document.end() || !member->is_number_integer()) return 0;
    // The parser keeps large positive integers as unsigned, and one above the signed maximum would
    // change its value in the conversion.
    if (member->is_number_unsigned() && !std::in_range<std::int64_t>(member->get<std::uint64_t>())) return 0;
    return member->get<std::int64_t>();
}

}  // namespace

EngineResult<StreamingConfig> StreamingConfig::load(const fs::path& path) {
    // Tested first so that a missing file gives the model-not-found error and not an I/O error.
    RETURN_IF_ERROR(require_path(path));
    ASSIGN_OR_RETURN(const std::string text, read_model_text(path));
    ASSIGN_OR_RETURN(const auto document, parse_model_json(text));

    StreamingConfig config{
        .max_seq_len = integer_member(document, "max_seq_len"),
        .encoder_dim = integer_member(document, "encoder_dim"),
        .decoder_dim = integer_member(document, "decoder_dim"),
        .depth = integer_member(document, "depth"),
        .nheads = integer_member(document, "nheads"),
        .head_dim = integer_member(document, "head_dim"),
        .vocab_size = integer_member(document, "vocab_size"),
        .bos_id = integer_member(document, "bos_id"),
        .eos_id = integer_member(document, "eos_id"),
        .frame_len = integer_member(document, "frame_len"),
        .total_lookahead = integer_member(document, "total_lookahead"),
        .d_model_frontend = integer_member(document, "d_model_frontend"),
        .c1 = integer_member(document, "c1"),
        .c2 = integer_member(document, "c2"),
    };
    // Only 0 takes the default. A negative value is kept, and `token_budget` reads it as no cap.
    if (config.max_seq_len == 0) config.max_seq_len = kDefaultMaxSequenceLength;
    // One minimum tests all three, and it also catches absent members, since they read as 0.
    if (std::min({config.depth, config.decoder_dim, config.vocab_size}) <= 0) {
        return config_error("Invalid streaming config: depth, decoder_dim, and vocab_size must be > 0");
    }
    // Zero passes here, so these members may be absent.
    if (std::min({config.encoder_dim, config.nheads, config.head_dim, config.d_model_frontend, config.c1}) < 0) {
        return config_error("Invalid streaming config: a dimension is negative");
    }
    return config;
}

}  // namespace vocalith_engines

/*
 * Produces the transcript by running the decoder step by step from the prompt, then joining the
 * tokens' text. The encoder's output is the same for all steps, while the cache returned by one
 * step is the input of the next, so the steps must run in order. Any failing step ends the
 * decoding with its error.
 */
#include "base/log.h"
#include "base/text.h"
#include "vocalith_engines/decode/greedy.h"
#include "vocalith_engines/decode/scores.h"
#include "vocalith_engines/decode/sentencepiece.h"
#include "vocalith_engines/onnx/canary/model.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::canary::decoder"};

/// The prompt included.
constexpr std::size_t kLongestSequence = 1024;

// The cache starts with length 0 on its third axis, and its other sizes come from the model's
// declared input. ONNX Runtime reports a dynamic dimension as -1, which cannot size a tensor, so
// the first and last must be fixed: [10, -1, -1, 1024] gives {10, 1, 0, 1024}.
EngineResult<Tensor> empty_cache(const OnnxSession& decoder) {
    const Port* port = decoder.find_input("decoder_mems");
    if (port == nullptr) return inference_error("Decoder model missing 'decoder_mems' input");
    if (!port->shape) return inference_error("decoder_mems input is not a tensor: {}", port->type_text);
    if (port->shape->size() != 4) return inference_error("Expected 4D decoder_mems, got {}D", port->shape->size());
    const std::int64_t layers = port->shape->front();
    const std::int64_t hidden = port->shape->back();
    if (layers <= 0 || hidden <= 0) {
        return inference_error("decoder_mems has dynamic num_layers ({}) or hidden_dim ({}); expected fixed", layers,
                               hidden);
    }
    kLog.debug("Decoder cache dimensions: num_layers={}, hidden_dim={}", layers, hidden);
    return Tensor::zeros({layers, 1, 0, hidden});
}

}  // namespace

EngineResult<std::string> CanaryModel::decode(const Encoding& encoding, std::span<const TokenId> prompt) const {
    // Lives outside the lambda, which captures it by reference, so that it carries over from step
    // to step.
    ASSIGN_OR_RETURN(Tensor cache, empty_cache(decoder_));
    std::size_t step_number = 0;
    const auto step = [&](std::span<const TokenId> unseen) -> EngineResult<TokenId> {
        ASSIGN_OR_RETURN(const Outputs outputs, decoder_.run({{"input_ids", Tensor::borrow_row(unseen)},
                                                              {"encoder_embeddings", encoding.embeddings},
                                                              {"encoder_mask", encoding.mask},
                                                              {"decoder_mems", cache}}));
        ASSIGN_OR_RETURN(const Tensor logits, outputs.get("logits", kMissingOutput));
        if (const auto floats = logits.expect_type(ElementType::Float); !floats) {
            return inference_error("Failed to extract logits: {}", floats.error());
        }
        ASSIGN_OR_RETURN(const TokenId token, next_token(logits));
        // With the vocabulary, the ids would spell out the transcript.
        kLog.debug("Step {}: predicted token ID {}", step_number++, "[REDACTED]");
        ASSIGN_OR_RETURN(cache, outputs.get("decoder_hidden_states", kMissingOutput));
        return token;
    };

    // The subtraction is unsigned, so the prompt must not exceed the limit. The nine tokens of
    // `build_prompt` leave 1015 steps.
    const std::size_t max_steps = kLongestSequence - prompt.size();
    kLog.debug("Starting autoregressive decode with {} prompt tokens, max_steps={}", prompt.size(), max_steps);
    ASSIGN_OR_RETURN(auto tokens, greedy_decode(prompt, vocab_.end_id, max_steps, step));
    if (tokens.size() < max_steps) kLog.debug("Decode stopped at step {}", tokens.size());

    // The prompt passes through the same filter as the output, so a prompt token that does not
    // count as a control token would appear in the transcript.
    tokens.insert(tokens.begin(), prompt.begin(), prompt.end());
    std::string text;
    for (const TokenId id : tokens) {
        if (const std::string_view piece = token_text(vocab_.tokens, id); !is_control_token(piece)) text += piece;
    }
    // Trimming comes last because a marker at the start of the first word has become a space by
    // then.
    return std::string(quenlix::trim(markers_to_spaces(text)));
}

}  // namespace vocalith_engines

/*
 * Reads model scores as rows of one value per vocabulary entry and picks the best entry of a row.
 * The view borrows the tensor's values, and decoders take their next token from its last row.
 */
#include "vocalith_engines/decode/scores.h"

#include <limits>

namespace vocalith_engines {

TokenId argmax(std::span<const float> scores) {
    TokenId best = 0;
    float best_score = -std::numeric_limits<float>::infinity();
    for (TokenId id = 0; id < std::ssize(scores); ++id) {
        // A comparison with not-a-number is false, so such a score is passed over.
        if (scores[id] > best_score) {
            best = id;
            best_score = scores[id];
        }
    }
    return best;
}

EngineResult<Scores> Scores::of(const Tensor& tensor) {
    ASSIGN_OR_RETURN(const auto values, tensor.values<float>());
    RETURN_IF_ERROR(tensor.expect_rank(3));
    const Shape& shape = tensor.shape();
    if (shape[0] == 0) return inference_error("Scores of shape {} have an empty batch", list_text(shape));
    return Scores(values, shape[1], shape[2]);
}

TokenId Scores::best_at(std::size_t position) const {
    // The position must be below positions(). With 5 entries, position 2 covers values 10 to 14.
    return argmax(values_.subspan(position * vocabulary_size_, vocabulary_size_));
}

EngineResult<TokenId> next_token(const Tensor& logits) {
    ASSIGN_OR_RETURN(const Scores scores, Scores::of(logits));
    // Without this test, the subtraction below would wrap around at zero.
    if (scores.positions() == 0)
        return inference_error("Logits of shape {} have no position", list_text(logits.shape()));
    return scores.best_at(scores.positions() - 1);
}

}  // namespace vocalith_engines

#pragma once

#include <span>

#include "vocalith_engines/decode/tokens.h"
#include "vocalith_engines/onnx/tensor.h"

namespace vocalith_engines {

/// The index of the greatest score. The first of equals wins, not-a-number never does, and no winner gives 0.
TokenId argmax(std::span<const float> scores);

/// The first batch item of a tensor of shape (batch, positions, vocabulary), which must outlive this view.
class Scores {
public:
    static EngineResult<Scores> of(const Tensor& tensor);

    std::size_t positions() const { return positions_; }
    std::size_t vocabulary_size() const { return vocabulary_size_; }
    TokenId best_at(std::size_t position) const;

private:
    Scores(std::span<const float> values, std::size_t positions, std::size_t vocabulary_size)
        : values_(values), positions_(positions), vocabulary_size_(vocabulary_size) {}

    std::span<const float> values_;
    std::size_t positions_;
    std::size_t vocabulary_size_;
};

/// A decoder's choice: the best token at the last position.
EngineResult<TokenId> next_token(const Tensor& logits);

}  // namespace vocalith_engines

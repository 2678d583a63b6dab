#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace quenlix {

/// Regroups a stream of samples into blocks of one size.
class BlockCutter {
public:
    explicit BlockCutter(std::size_t block_size) : block_(block_size) {}

    /// Calls `on_block(std::span<const float>)` for each block that the samples complete.
    void push(std::span<const float> samples, const auto& on_block) {
        while (!samples.empty()) {
            const std::size_t count = std::min(samples.size(), block_.size() - filled_);
            std::ranges::copy(samples.first(count), block_.begin() + filled_);
            samples = samples.subspan(count);
            filled_ += count;
            if (filled_ == block_.size()) flush(on_block);
        }
    }

    /// Completes a begun block with zeros and hands it over.
    void flush(const auto& on_block) {
        if (filled_ == 0) return;
        std::fill(block_.begin() + filled_, block_.end(), 0.0F);
        filled_ = 0;
        on_block(std::span<const float>(block_));
    }

    void reset() { filled_ = 0; }

private:
    std::vector<float> block_;
    std::size_t filled_ = 0;
};

}  // namespace quenlix

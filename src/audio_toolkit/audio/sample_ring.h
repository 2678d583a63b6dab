#pragma once

#include <algorithm>
#include <atomic>
#include <span>
#include <vector>

namespace quenlix {

/// A queue of samples from one producing thread to one consuming thread. Neither locks, waits or allocates.
class SampleRing {
public:
    /// Zeroing the slots also maps their pages, which the producer then need not wait for.
    explicit SampleRing(std::size_t capacity) : slots_(capacity) {}

    /// Producer: stores `sample_at(0)` to `sample_at(count - 1)`, as far as there is room, and publishes them in one
    /// step. Returns how many were stored.
    std::size_t write(std::size_t count, const auto& sample_at) {
        const std::size_t written = written_.load(std::memory_order_relaxed);
        count = std::min(count, slots_.size() - (written - read_.load(std::memory_order_acquire)));
        std::size_t slot = written % slots_.size();
        for (std::size_t index = 0; index < count; ++index) {
            slots_[slot] = sample_at(index);
            if (++slot == slots_.size()) slot = 0;
        }
        written_.store(written + count, std::memory_order_release);
        return count;
    }

    /// Consumer.
    std::size_t readable() const {
        return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed);
    }

    /// Consumer: shows at most `limit` of the oldest samples to `consume`, in one slice or, where the ring wraps, in
    /// two, and then releases them. Returns how many there were.
    std::size_t read(std::size_t limit, const auto& consume) {
        const std::size_t read = read_.load(std::memory_order_relaxed);
        const std::size_t count = std::min(limit, readable());
        const std::size_t first_slot = read % slots_.size();
        const std::size_t before_wrap = std::min(count, slots_.size() - first_slot);
        const std::span<const float> slots(slots_);
        if (before_wrap > 0) consume(slots.subspan(first_slot, before_wrap));
        if (count > before_wrap) consume(slots.first(count - before_wrap));
        read_.store(read + count, std::memory_order_release);
        return count;
    }

private:
    std::vector<float> slots_;
    std::atomic<std::size_t> written_ = 0;
    std::atomic<std::size_t> read_ = 0;
};

}  // namespace quenlix

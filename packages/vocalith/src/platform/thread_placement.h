#pragma once

#include <vector>

namespace vocalith {

/// The processors that the calling thread may run on, which it has again once this ends, whatever it was held to
/// meanwhile: ggml holds the thread that starts a pool of threads to a processor as it does the pool's own.
class CallingThreadProcessors {
public:
    CallingThreadProcessors();
    CallingThreadProcessors(const CallingThreadProcessors&) = delete;
    CallingThreadProcessors& operator=(const CallingThreadProcessors&) = delete;
    ~CallingThreadProcessors();

    /// By number, for a pass's threads that sleep as they wait to be held to one each; none where the scheduler keeps
    /// them apart by itself.
    const std::vector<int>& numbers() const { return numbers_; }
    /// Until this ends.
    void hold_to(int processor);

private:
    std::vector<int> numbers_;
};

}  // namespace vocalith

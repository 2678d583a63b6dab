#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace vocalith {

/// Processor time since some fixed moment, every processor's added up.
struct ProcessorTimes {
    /// All of it, used or not.
    std::chrono::nanoseconds all{};
    /// What no program used.
    std::chrono::nanoseconds idle{};
    /// What this process used.
    std::chrono::nanoseconds own{};
};

/// How many of the processors other programs left free between two readings. Our own time counts as free: our
/// threads, those of an earlier pass among them, make way for the next pass. None when no time passed between them.
std::optional<double> free_processors(const ProcessorTimes& earlier, const ProcessorTimes& later, int processors);

/// The threads for a pass: one for each free processor, never fewer than one nor more than `most`, and `most` where
/// the free processors are unknown. Threads beyond the free processors wait for each other at every step of a graph.
int threads_for(int most, std::optional<double> free);

/// The readings of about the last second. Not safe to share between threads.
class LoadWindow {
public:
    explicit LoadWindow(int processors) : processors_(processors) {}

    void record(const ProcessorTimes& reading);
    /// Between the oldest reading and `latest`, or the newest reading where `latest` is none.
    std::optional<double> free_processors(const std::optional<ProcessorTimes>& latest = std::nullopt) const;

private:
    int processors_;
    std::deque<ProcessorTimes> readings_;
};

/// Reads the system's processor times in the background, four times a second, for as long as anybody holds it.
class ProcessorWatch {
public:
    /// The process's one, started by its first holder and stopped once its last one lets it go. Safe on any thread.
    static std::shared_ptr<ProcessorWatch> shared();

    ProcessorWatch(const ProcessorWatch&) = delete;
    ProcessorWatch& operator=(const ProcessorWatch&) = delete;

    /// Over about the last second. It never waits for the background: until that has read twice, a reading now
    /// stands for the second. Safe on any thread.
    std::optional<double> free_processors() const;

private:
    ProcessorWatch();
    void watch(const std::stop_token& stop);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    LoadWindow window_;
    /// Last, so that it ends before what it uses goes.
    std::jthread thread_;
};

}  // namespace vocalith

#include "processor_load.h"

#include <algorithm>
#include <cmath>

#include "platform/processor_times.h"

namespace vocalith {
namespace {

using namespace std::chrono_literals;

constexpr auto kWindow = 1s;
constexpr auto kBetweenReadings = 250ms;

}  // namespace

std::optional<double> free_processors(const ProcessorTimes& earlier, const ProcessorTimes& later, int processors) {
    const auto all = later.all - earlier.all;
    const auto idle = later.idle - earlier.idle;
    const auto own = later.own - earlier.own;
    // Counters that went back belong to no span that we can judge.
    if (all <= all.zero() || idle < idle.zero() || own < own.zero()) return std::nullopt;
    const double share = std::chrono::duration<double>(idle + own) / std::chrono::duration<double>(all);
    return std::clamp(share, 0.0, 1.0) * processors;
}

int threads_for(int most, std::optional<double> free) {
    if (!free) return most;
    // A processor that is not wholly free would hold up the threads that wait for the one on it.
    return std::clamp(static_cast<int>(std::floor(*free)), 1, std::max(most, 1));
}

void LoadWindow::record(const ProcessorTimes& reading) {
    readings_.push_back(reading);
    // Keeps the newest reading that lies a whole window behind the latest one, and those after it.
    const auto span = kWindow * processors_;
    while (readings_.size() > 1 && reading.all - readings_[1].all >= span) readings_.pop_front();
}

std::optional<double> LoadWindow::free_processors(const std::optional<ProcessorTimes>& latest) const {
    if (readings_.empty()) return std::nullopt;
    return vocalith::free_processors(readings_.front(), latest.value_or(readings_.back()), processors_);
}

std::shared_ptr<ProcessorWatch> ProcessorWatch::shared() {
    static std::mutex mutex;
    static std::weak_ptr<ProcessorWatch> current;
    const std::lock_guard lock(mutex);
    auto watch = current.lock();
    if (!watch) {
        watch.reset(new ProcessorWatch());
        current = watch;
    }
    return watch;
}

ProcessorWatch::ProcessorWatch()
    : window_(static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))),
      thread_([this](const std::stop_token& stop) { watch(stop); }) {}

std::optional<double> ProcessorWatch::free_processors() const {
    const std::lock_guard lock(mutex_);
    if (const auto free = window_.free_processors()) return free;
    return window_.free_processors(read_processor_times());
}

void ProcessorWatch::watch(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        lock.unlock();
        const auto reading = read_processor_times();
        lock.lock();
        if (reading) window_.record(*reading);
        wake_.wait_for(lock, stop, kBetweenReadings, [] { return false; });
    }
}

}  // namespace vocalith

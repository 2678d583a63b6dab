#include "processor_load.h"

#include <cmath>
#include <numeric>
#include <vector>

#include "platform/processor_times.h"
#include "platform/session_load.h"

namespace vocalith {
namespace {

using namespace std::chrono_literals;

constexpr auto kWindow = 1s;
constexpr auto kBetweenReadings = 250ms;
/// The first span is short, so that a pass soon after the load already knows whether the machine is busy.
constexpr auto kFirstReadings = 50ms;

/// Of a measure of the share: the time it leaves out, then the time that it measures.
constexpr auto kSettling = 10ms;
constexpr auto kShareSpan = 30ms;
/// Each measure costs up to `kSettling + kShareSpan` of a processor for each usual thread.
constexpr auto kBetweenShares = 2s;
/// After which nobody is thought to want passes, and the share is no longer measured.
constexpr auto kPassesWanted = 60s;
/// A thread that gets at least this of a busy processor adds to a run more than it holds the others up.
constexpr double kFairPart = 0.3;
/// The same, where the threads spin as they wait: each of them that is off its processor holds all the others up.
/// Beside a build, held to four processors, the share measured between passes gave four threads 0.5 to 0.59 of a
/// processor each, and they took 4.5 to 62 s for tiny.en where two took 0.9 to 2.2 s; held to eight, four took 0.62 to
/// 2.06 s where three took 0.69 to 1.63 s; on all 15 it gives the six of a pass 0.85 to 0.96 of one each, and six are
/// no slower there than four.
constexpr double kHeldPart = 0.7;
/// Of the processors' time, what other programs may use and still leave a processor free: a quiet machine is never
/// wholly so, and on two processors a tick of another program's would otherwise halve a pass's threads.
constexpr double kLightUse = 0.2;

/// The processors that are free, or that other programs use only lightly: one that they use more would hold up the
/// threads that wait for the one on it.
int usable_processors(double free) {
    return static_cast<int>(std::floor(free + kLightUse));
}

/// What each of `threads` threads gets of a busy processor from the busy processors' worth of `share`: for the threads
/// that measured it, what they got.
double busy_part(const ProcessorShare& share, int threads) {
    return (share.processors - share.idle) / std::max(threads - share.idle, 1.0);
}

}  // namespace

ProcessorShare measure_share(int threads, std::chrono::milliseconds settling, std::chrono::milliseconds span) {
    std::vector<double> shares(static_cast<std::size_t>(std::max(threads, 0)));
    const auto begin = std::chrono::steady_clock::now() + settling;
    {
        std::vector<std::jthread> runners;
        for (double& share : shares) {
            runners.emplace_back([&share, begin, span] {
                share = running_share([] { return std::chrono::steady_clock::now(); }, begin, begin + span);
            });
        }
    }
    return {.threads = threads, .processors = std::accumulate(shares.begin(), shares.end(), 0.0)};
}

int usual_threads() {
    // Threads beyond a limit of processor time use it up sooner and then wait together for the next period.
    const int processors = workable_processor_count();
    const int cores = std::max(processors / 2, std::min(processors, 4));
    return std::clamp(cores, 1, 8);
}

std::optional<double> free_processors(const ProcessorTimes& earlier, const ProcessorTimes& later, int processors) {
    const auto all = later.all - earlier.all;
    const auto idle = later.idle - earlier.idle;
    const auto own = later.own - earlier.own;
    // Counters that went back belong to no span that we can judge.
    if (all <= all.zero() || idle < idle.zero() || own < own.zero()) return std::nullopt;
    const double share = std::chrono::duration<double>(idle + own) / std::chrono::duration<double>(all);
    return std::clamp(share, 0.0, 1.0) * processors;
}

int threads_for(int most, std::optional<double> free, const std::optional<ProcessorShare>& share) {
    most = std::max(most, 1);
    if (!free) return most;
    const int usable = usable_processors(*free);
    // A share measured with nearly an idle processor for each thread tells nothing of how busy ones are shared.
    if (usable >= most || !share || share->threads - share->idle < 1) return std::clamp(usable, 1, most);
    // Only threads that sleep as they wait give their turn away. Those that spin hold each other up wherever the
    // scheduler holds our session to a share: beside a build on four processors, with the program's web view busy
    // now and then in its session, four threads that spun took a share of 1.4 to 1.9 processors for enough, and a
    // dictation's passes took 40 to 44 s.
    if (waiting_for(most, share) == Waiting::Spinning) {
        // The share is the session's, whatever the threads that measured it: what each of a pass's would get of it.
        if (busy_part(*share, most) >= kHeldPart) return most;
        return std::clamp(static_cast<int>(std::lround(std::max(*free, share->processors))), 1, most);
    }
    if (busy_part(*share, share->threads) >= kFairPart) return most;
    return std::clamp(static_cast<int>(std::floor(std::max(*free, share->processors))), 1, most);
}

Waiting waiting_for(int threads, const std::optional<ProcessorShare>& share) {
    if (threads <= 1 || !share) return Waiting::Spinning;
    // A busy thread or two of our session beside a pass take little from it.
    const bool is_contended = !share->shared_by_session || 2 * share->busy_beside_us >= threads;
    if (!is_contended) return Waiting::Spinning;
    // Only on processors that nobody used does nobody else want the time that a thread spins away: those that our own
    // threads ran on, the busy processes had as much claim to. Counted as free, they let two threads spin beside the
    // program's session's spinners on four processors, and a run of tiny.en took 88 s.
    return usable_processors(share->idle) >= threads ? Waiting::Spinning : Waiting::Sleeping;
}

int widened_threads(int threads, int processors, const std::optional<ProcessorShare>& share) {
    if (!share || !share->shared_by_session || waiting_for(threads, share) != Waiting::Sleeping) return threads;
    const double part = busy_part(*share, share->threads);
    if (part < kFairPart) return threads;
    // Beside 15 spinners of the program's session on 15 processors, each thread got about half of one: tiny.en took
    // 1.2 to 1.9 s on its width of six threads and 0.8 to 0.9 s on twelve, small 4.2 to 5.2 s on seven and 2.7 to
    // 3.1 s on thirteen.
    const int most = std::max(threads, std::min(processors, 2 * share->busy_beside_us));
    return std::clamp(static_cast<int>(std::lround(threads / part)), threads, most);
}

PassThreads pass_threads_for(int most, int processors, std::optional<double> free,
                             const std::optional<ProcessorShare>& share) {
    int count = threads_for(most, free, share);
    if (count == most) count = widened_threads(count, processors, share);
    return {count, waiting_for(count, share)};
}

bool is_share_outdated(const ProcessorShare& share, int busy_beside_us, const PassThreads& chosen, int most) {
    if (busy_beside_us > share.busy_beside_us) return true;
    const bool takes_all = chosen.count >= most && chosen.waiting == Waiting::Spinning;
    return busy_beside_us < share.busy_beside_us && !takes_all;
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

std::optional<double> LoadWindow::idle_processors() const {
    if (readings_.empty()) return std::nullopt;
    ProcessorTimes earlier = readings_.front();
    ProcessorTimes later = readings_.back();
    earlier.own = later.own = {};
    return vocalith::free_processors(earlier, later, processors_);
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
    : window_(usable_processor_count()),
      processors_(workable_processor_count()),
      usual_threads_(usual_threads()),
      last_asked_(std::chrono::steady_clock::now()),
      thread_([this](const std::stop_token& stop) { watch(stop); }) {}

PassThreads ProcessorWatch::pass_threads(int most) {
    std::unique_lock lock(mutex_);
    last_asked_ = std::chrono::steady_clock::now();
    const auto free = free_now();
    // A share measured while the machine was busy tells nothing of it once it is quiet again.
    if (!is_busy(free)) return pass_threads_for(most, processors_, free, std::nullopt);
    const PassThreads chosen = pass_threads_for(most, processors_, free, share_);
    // The busy threads of our session come and go, and what our threads get with them: held to four processors
    // beside a build, a share measured beside a process of it that had ended by the pass read 0.26 to 0.92 processors
    // for four threads, and 1.37 to 1.57 measured again as the pass began.
    if (!share_ || !is_share_outdated(*share_, busy_threads_beside_us(), chosen, most)) return chosen;
    measure_share(lock);
    return pass_threads_for(most, processors_, free, share_);
}

std::optional<double> ProcessorWatch::free_now() const {
    // Up to now: the counters tick a hundred times a second, and soon after the load the readings span only the first
    // 50 ms, in which one tick of another program's would seem a fifth of a processor.
    return window_.free_processors(read_processor_times());
}

bool ProcessorWatch::is_busy(std::optional<double> free) const {
    return free && threads_for(usual_threads_, free) < usual_threads_;
}

bool ProcessorWatch::wants_share(std::chrono::steady_clock::time_point now) const {
    const bool is_due = !share_ || now - share_measured_ >= kBetweenShares;
    return is_busy(window_.free_processors()) && is_due && now - last_asked_ < kPassesWanted;
}

void ProcessorWatch::measure_share(std::unique_lock<std::mutex>& lock) {
    // Two measures at once would each count the other's threads as a busy program's.
    if (is_measuring_) {
        measured_.wait(lock, [this] { return !is_measuring_; });
        return;
    }
    is_measuring_ = true;
    const double idle = window_.idle_processors().value_or(0);
    lock.unlock();
    ProcessorShare share = vocalith::measure_share(usual_threads_, kSettling, kShareSpan);
    share.busy_beside_us = busy_threads_beside_us();
    share.shared_by_session = shares_processors_by_session();
    lock.lock();
    share.idle = idle;
    share_ = share;
    share_measured_ = std::chrono::steady_clock::now();
    is_measuring_ = false;
    measured_.notify_all();
}

void ProcessorWatch::watch(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    for (auto pause = kFirstReadings; !stop.stop_requested(); pause = kBetweenReadings) {
        lock.unlock();
        const auto reading = read_processor_times();
        lock.lock();
        if (reading) window_.record(*reading);
        if (wants_share(std::chrono::steady_clock::now())) measure_share(lock);
        wake_.wait_for(lock, stop, pause, [] { return false; });
    }
}

}  // namespace vocalith

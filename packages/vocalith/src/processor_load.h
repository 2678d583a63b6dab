#pragma once

#include <algorithm>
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

/// What `threads` threads of ours were given by the scheduler while each of them kept wanting to run.
struct ProcessorShare {
    int threads = 0;
    /// Processors' worth of time, the threads' added up.
    double processors = 0;
    /// The processors that no program used then: those of our own passes were not free for the threads.
    double idle = 0;
    /// The threads of the other processes of our session that were running or waiting to run then.
    int busy_beside_us = 0;
    /// Whether the scheduler shares the processors between sessions as wholes; where it does not, every busy program
    /// has as much claim to each processor as our threads.
    bool shared_by_session = true;
};

/// A jump of a clock that is read over and over longer than this was time that the scheduler gave to others.
inline constexpr std::chrono::microseconds kLongestStep{50};

/// The share of the time from `begin` to `end` that a thread which reads `now` over and over until `end` was running.
template <typename Now>
double running_share(Now&& now, std::chrono::steady_clock::time_point begin,
                     std::chrono::steady_clock::time_point end) {
    std::chrono::steady_clock::duration running{};
    for (auto last = now(); last < end;) {
        const auto reading = now();
        if (last >= begin && reading - last <= kLongestStep) running += std::min(reading, end) - last;
        last = reading;
    }
    return std::chrono::duration<double>(running) / std::chrono::duration<double>(end - begin);
}

/// What `threads` threads that keep wanting to run for `settling` and then `span` are given of `span`. A thread that
/// has slept is favoured for a while, which the settling lets pass.
ProcessorShare measure_share(int threads, std::chrono::milliseconds settling, std::chrono::milliseconds span);

/// The threads that a pass takes on a quiet machine, before the model's own width: more than there are cores, or than
/// a limit of the process's processor time gives processors' worth of, make a run slower.
int usual_threads();

/// How many of the processors other programs left free between two readings. Our own time counts as free: our
/// threads, those of an earlier pass among them, make way for the next pass. None when no time passed between them.
std::optional<double> free_processors(const ProcessorTimes& earlier, const ProcessorTimes& later, int processors);

/// The threads for a pass: one for each free processor (one that others use lightly counts as free), never fewer than
/// one nor more than `most`, and `most` where the free processors are unknown. Where too few are free, our threads
/// share busy processors with other programs, and `share` tells how the scheduler shares them. Where it gives each
/// thread a fair part of a busy processor, every thread that sleeps as it waits (`waiting_for`) adds to the run, since
/// it gives its turn away at each step of the graph: the pass takes `most`. Where it holds our whole process to a share
/// of its own (Linux does so for each session), threads beyond that share only wait for each other. Where the threads
/// would spin as they wait, each that is off its processor holds all the others up, and a pass takes `most` only where
/// each of them would get 0.7 of a processor, and otherwise as many as the processors' worth of the share, to the
/// nearest.
int threads_for(int most, std::optional<double> free, const std::optional<ProcessorShare>& share = std::nullopt);

/// How the threads of a pass wait for each other.
enum class Waiting {
    /// Spinning through a run: their processors stay theirs, as on a quiet machine or beside programs of other
    /// sessions, which Linux's scheduler shares the machine with as a whole: a thread that sleeps there is woken late
    /// and onto a processor that another of ours is on, and a run of Whisper small took 17 s in place of 2.5.
    Spinning,
    /// Sleeping at once: busy threads of our own session, or on a scheduler that shares the processors between
    /// threads alike any busy program, have as much claim to each processor as our threads, and a thread that spins
    /// only keeps its processor from the one that it waits for.
    Sleeping,
};

/// For a pass of `threads` that `threads_for` chose, from the share measured while the machine is busy (none where it
/// is not).
Waiting waiting_for(int threads, const std::optional<ProcessorShare>& share);

/// For a pass that took all of `threads`, a quiet machine's. Where busy threads of our session share its processors
/// with our threads one for one, the pass's threads sleep as they wait, each held to a processor of its own, and each
/// that gets a fair part of one adds to the pass's part of them: there the pass takes as many as give it the
/// processors' worth of `threads`, beyond a quiet machine's count and the model's width, at most one for each of the
/// `processors` that the process can keep busy and as many as keep sleeping beside the busy threads. Elsewhere
/// `threads`.
int widened_threads(int threads, int processors, const std::optional<ProcessorShare>& share);

/// What a pass takes.
struct PassThreads {
    int count = 1;
    Waiting waiting = Waiting::Spinning;

    bool operator==(const PassThreads&) const = default;
};

/// What a pass of no more than `most` threads takes, as `threads_for`, `widened_threads` and `waiting_for` choose.
PassThreads pass_threads_for(int most, int processors, std::optional<double> free,
                             const std::optional<ProcessorShare>& share);

/// Whether `share`, from which a pass of no more than `most` threads would take `chosen`, was measured beside other
/// busy threads of our session than the `busy_beside_us` of now in a way that matters: more of them want our
/// processors, and fewer leave our threads more of them, which a pass that takes all of its threads and spins already
/// has.
bool is_share_outdated(const ProcessorShare& share, int busy_beside_us, const PassThreads& chosen, int most);

/// The readings of about the last second. Not safe to share between threads.
class LoadWindow {
public:
    explicit LoadWindow(int processors) : processors_(processors) {}

    void record(const ProcessorTimes& reading);
    /// Between the oldest reading and `latest`, or the newest reading where `latest` is none.
    std::optional<double> free_processors(const std::optional<ProcessorTimes>& latest = std::nullopt) const;
    /// The same, without our own time.
    std::optional<double> idle_processors() const;

private:
    int processors_;
    std::deque<ProcessorTimes> readings_;
};

/// Reads the system's processor times in the background, four times a second, for as long as anybody holds it. While
/// the machine is busy and passes are asked for, it also measures now and then how the scheduler shares the processors
/// with our threads.
class ProcessorWatch {
public:
    /// The process's one, started by its first holder and stopped once its last one lets it go. Safe on any thread.
    static std::shared_ptr<ProcessorWatch> shared();

    ProcessorWatch(const ProcessorWatch&) = delete;
    ProcessorWatch& operator=(const ProcessorWatch&) = delete;

    /// For a pass of no more than `most` threads that starts now, as `pass_threads_for` chooses from the free
    /// processors from about a second ago to now and the latest share. It never waits for the background's readings:
    /// the oldest of them begins the span. Where the share is outdated, it measures it again first. Safe on any
    /// thread.
    PassThreads pass_threads(int most);

private:
    ProcessorWatch();
    void watch(const std::stop_token& stop);
    /// Whether fewer threads than the usual ones would find `free` enough for each of them.
    bool is_busy(std::optional<double> free) const;
    /// Called with `mutex_` held, as are the two below.
    std::optional<double> free_now() const;
    /// Whether the share is worth measuring now.
    bool wants_share(std::chrono::steady_clock::time_point now) const;
    /// Measures it, letting `lock` go meanwhile, or waits for a measure under way.
    void measure_share(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    LoadWindow window_;
    /// Those that the process can keep busy at once, and the threads that a pass takes of them on a quiet machine.
    int processors_;
    int usual_threads_;
    std::optional<ProcessorShare> share_;
    std::chrono::steady_clock::time_point share_measured_{};
    bool is_measuring_ = false;
    std::condition_variable measured_;
    std::chrono::steady_clock::time_point last_asked_;
    /// Last, so that it ends before what it uses goes.
    std::jthread thread_;
};

}  // namespace vocalith

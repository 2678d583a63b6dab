// Whisper tiny.en and small through the library against whisper.cpp's own default build (ggml's threads from
// OpenMP): on the quiet machine, during the project's own C++ build, and while spinning processes keep every processor
// busy in each of the three ways that Linux's scheduler can share the processors with them. On 15 processors a whole
// run takes about six minutes, most of it Whisper small under load.

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include "support/compare.h"
#include "support/default_build.h"
#include "support/machine_load.h"
#include "support/places.h"
#include "support/processors.h"
#include "support/resting_threads.h"
#include "support/results.h"
#include "support/speech.h"
#include "support/trained_weights.h"
#include "vocalith_binding/logging.h"
#include "vocalith_binding/session.h"

using namespace quenlix;
using namespace quenlix::testing;
using namespace vocalith_binding;

namespace {

double median(std::vector<double> times) {
    std::ranges::sort(times);
    return times.empty() ? 0 : times[times.size() / 2];
}

struct SpinnerLoad {
    /// machine_load's word for where the spinners stand.
    std::string_view sessions;
    std::string_view description;
    /// Why whisper.cpp's default build does not run beside the library under it; empty where it does.
    std::string_view baseline_left_out;
};

constexpr std::array kSpinnerLoads{
    SpinnerLoad{"one-session", "in one session of their own", ""},
    SpinnerLoad{"our-session", "in the program's session", ""},
    // Its threads, each of which waits for the others, get about one processor's worth here: it would hold the
    // benchmark up for minutes to show what is known.
    SpinnerLoad{"session-each", "in a session each", "it took 295.7 s for tiny.en under this load"},
};

struct Plan {
    std::string_view name;
    fs::path model;
    std::vector<float> samples;
    /// Fresh sessions and fresh processes of the default build on the quiet machine, each run once and then
    /// `warm_runs` times.
    int fresh_rounds;
    int warm_runs;
    /// Of a library run and a default build's run in turns during the build, whose load comes in phases of tens of
    /// seconds (configuring, compiling on every processor, the last few objects): enough for the pairs' median to span
    /// them.
    int build_pairs;
    /// Of the library under each spinner load; the default build runs once there, since it may take minutes.
    int spinner_runs;
    /// The most that the library may take under each of kSpinnerLoads against the quiet machine.
    std::array<double, kSpinnerLoads.size()> spinner_targets;
};

/// One model's runs through the library and through whisper.cpp's default build, from one load of the machine to the
/// next, on a warm session and a warm process.
class Subject {
public:
    Subject(Plan plan, fs::path samples) : plan_(std::move(plan)), samples_(std::move(samples)) {}

    /// Fresh sessions against fresh processes, first run against first run and warm against warm.
    void measure_quiet() {
        std::vector<double> firsts, warm, baseline_firsts, baseline_warm;
        const auto library = [&] {
            session_.reset();
            session_.emplace(must(NativeSession::create(must(NativeModel::load(plan_.model)))));
            firsts.push_back(library_run());
            for (int run = 0; run < plan_.warm_runs; ++run) warm.push_back(library_run());
        };
        const auto baseline = [&] {
            baseline_.reset();
            baseline_.emplace(plan_.model, samples_);
            for (int run = 0; run <= plan_.warm_runs; ++run) {
                const auto time = baseline_->run();
                if (!time) return;
                (run == 0 ? baseline_firsts : baseline_warm).push_back(*time);
            }
        };
        for (int round = 0; round < plan_.fresh_rounds; ++round) {
            // In turns, so that neither always comes after the other.
            if (round % 2 == 0) {
                library();
                baseline();
            } else {
                baseline();
                library();
            }
        }
        quiet_ = median(warm);
        baseline_quiet_ = median(baseline_warm);

        const std::string first_name =
            fmt::format("{}, the machine quiet: the first run of a fresh session", plan_.name);
        const std::string warm_name = fmt::format("{}, the machine quiet: warm", plan_.name);
        if (baseline_warm.size() < warm.size()) {
            fmt::print(stderr, "{}: whisper.cpp's default build failed\n", plan_.name);
            is_right_ = false;
            bench::report_skipped(first_name, "whisper.cpp's default build failed");
            bench::report_skipped(warm_name, "whisper.cpp's default build failed");
            return;
        }
        const std::string baseline_first = fmt::format(
            "whisper.cpp's default build (OpenMP, {} threads), its process's first run", baseline_->threads());
        bench::report({first_name, baseline_first, 1}, median(firsts), median(baseline_firsts), "ms");
        bench::report({warm_name, "whisper.cpp's default build, warm", 1}, quiet_, baseline_quiet_, "ms");
    }

    /// A library run and a default build's run in turns, the order alternating, each once the other's threads rest.
    void measure_during_build() {
        struct Pair {
            double library;
            double baseline;
        };
        std::vector<Pair> pairs;
        std::vector<double> library_times;
        bool baseline_failed = false;
        for (int index = 0; index < plan_.build_pairs; ++index) {
            double library = 0;
            std::optional<double> baseline;
            if (index % 2 == 0) {
                library = library_run();
                rest();
                baseline = baseline_->run();
            } else {
                baseline = baseline_->run();
                rest();
                library = library_run();
            }
            rest();
            library_times.push_back(library);
            baseline_failed |= !baseline;
            if (baseline) pairs.push_back({library, *baseline});
        }

        const std::string name = fmt::format("{}, during a C++ build of the project", plan_.name);
        bench::report({name, "the same, the machine quiet", 2}, median(library_times), quiet_, "ms");
        const std::string pairs_name = fmt::format("{}: the median of {} pairs", name, plan_.build_pairs);
        if (baseline_failed) {
            bench::report_skipped(pairs_name, "whisper.cpp's default build failed or ran past its limit");
            return;
        }
        std::ranges::sort(pairs, {}, [](const Pair& pair) { return pair.library / pair.baseline; });
        const auto ratio = [&](std::size_t index) { return pairs[index].library / pairs[index].baseline; };
        const Pair& middle = pairs[pairs.size() / 2];
        bench::report({fmt::format("{} (their ratios' quartiles {:.2f}x and {:.2f}x)", pairs_name,
                                   ratio(pairs.size() / 4), ratio(pairs.size() * 3 / 4)),
                       "whisper.cpp's default build, the same pair", 1},
                      middle.library, middle.baseline, "ms");
        std::vector<double> baseline_times;
        for (const Pair& pair : pairs) baseline_times.push_back(pair.baseline);
        bench::report_shown(
            {fmt::format("{}: whisper.cpp's default build during a C++ build of the project", plan_.name),
             "the same, the machine quiet", 0},
            median(baseline_times), baseline_quiet_, "ms");
    }

    /// The library, then whisper.cpp's default build once, under the spinners of kSpinnerLoads[load].
    void measure_under_spinners(std::size_t load) {
        const SpinnerLoad& spinners = kSpinnerLoads[load];
        std::vector<double> times;
        for (int run = 0; run < plan_.spinner_runs; ++run) times.push_back(library_run());
        const std::string name =
            fmt::format("{}, {} spinners {}", plan_.name, bench::processor_count(), spinners.description);
        bench::report({name, "the same, the machine quiet", plan_.spinner_targets[load]}, median(times), quiet_, "ms");

        const std::string baseline_name = fmt::format("{}: whisper.cpp's default build, {} spinners {}", plan_.name,
                                                      bench::processor_count(), spinners.description);
        if (!spinners.baseline_left_out.empty()) {
            bench::report_skipped(baseline_name, spinners.baseline_left_out);
            return;
        }
        // A run that failed or ran past its limit ended its process: this load's run is that of a new one.
        if (baseline_->threads() == 0) baseline_.emplace(plan_.model, samples_);
        if (const auto time = baseline_->run()) {
            bench::report_shown({baseline_name, "the same, the machine quiet", 0}, *time, baseline_quiet_, "ms");
        } else {
            bench::report_skipped(baseline_name,
                                  fmt::format("failed or ran past {} s", bench::DefaultBuild::kLongestRun.count()));
        }
    }

    bool is_right() const { return is_right_; }

private:
    void rest() const { bench::wait_for_threads_to_rest({getpid(), baseline_->process_id()}); }

    /// Milliseconds; a run that writes another text than the first on the quiet machine makes the benchmark fail.
    double library_run() {
        const auto start = std::chrono::steady_clock::now();
        const std::string text = must(session_->run(plan_.samples, {.language = "en"})).full_text;
        const double time = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!text_) {
            text_ = text;
        } else if (text != *text_) {
            fmt::print(stderr, "{}: a run wrote \"{}\", the first on the quiet machine \"{}\"\n", plan_.name, text,
                       *text_);
            is_right_ = false;
        }
        return time;
    }

    Plan plan_;
    fs::path samples_;
    std::optional<NativeSession> session_;
    std::optional<bench::DefaultBuild> baseline_;
    std::optional<std::string> text_;
    double quiet_ = 0;
    double baseline_quiet_ = 0;
    bool is_right_ = true;
};

/// The raw 32-bit float samples that whisper.cpp's default build reads.
fs::path write_samples(const TemporaryFolder& folder, std::string_view name, const std::vector<float>& samples) {
    return folder.write(name, {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)});
}

}  // namespace

int main() {
    install_log_callback();
    must(init_backends_default());
    const TemporaryFolder folder;
    std::vector<std::unique_ptr<Subject>> subjects;
    const std::string_view tiny = "Whisper tiny.en, 18 s of speech";
    if (const auto weights = trained_weights_folder()) {
        auto samples = bench::eighteen_seconds_of_speech();
        const fs::path file = write_samples(folder, "tiny.f32", samples);
        // The spinners' targets are the library's figures in docs/performance.md before its threads lived as long as
        // a session: the benchmark's 4x, which it met at 2.13x; 6 threads in the program's session, 3.26 s against
        // 1.23 s quiet (2.65x); and the benchmark's 5497 ms against 1181 ms with a session each (4.65x).
        subjects.push_back(std::make_unique<Subject>(
            Plan{tiny, *weights / "ggml-tiny.en.bin", std::move(samples), 3, 4, 31, 5, {4, 2.7, 4.7}}, file));
    } else {
        bench::report_skipped(tiny, "QUENLIX_TRAINED_WEIGHTS is not set");
    }
    const std::string_view small = "Whisper small, 16 s of speech";
    if (const auto weights = bench::whisper_small()) {
        auto samples = bench::sixteen_seconds_of_speech();
        const fs::path file = write_samples(folder, "small.f32", samples);
        // The same for small: 4x, met at 2.33x; 7 threads in the program's session, 18.4 s against 6.5 s (2.83x); and
        // one thread, which the library took there, with a session each, 35.9 s against 6.5 s (5.52x).
        subjects.push_back(
            std::make_unique<Subject>(Plan{small, *weights, std::move(samples), 3, 2, 15, 3, {4, 2.9, 5.6}}, file));
    } else {
        bench::report_skipped(small, bench::kNoWhisperSmall);
    }
    if (subjects.empty()) return 0;

    for (const auto& subject : subjects) subject->measure_quiet();
    {
        const bench::MachineLoad build({"build"});
        for (const auto& subject : subjects) subject->measure_during_build();
    }
    for (std::size_t load = 0; load < kSpinnerLoads.size(); ++load) {
        const bench::MachineLoad spinners({"spinners", std::string(kSpinnerLoads[load].sessions)});
        for (const auto& subject : subjects) subject->measure_under_spinners(load);
    }
    return std::ranges::all_of(subjects, [](const auto& subject) { return subject->is_right(); }) ? 0 : 1;
}

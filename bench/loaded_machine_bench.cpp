// Whisper on a machine whose every processor another program keeps busy, against the same run on the quiet machine,
// and whisper.cpp's own default build under the same load beside it.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <thread>

#include "base/text.h"
#include "support/compare.h"
#include "support/places.h"
#include "support/results.h"
#include "support/speech.h"
#include "support/trained_weights.h"
#include "vocalith_binding/logging.h"
#include "vocalith_binding/session.h"

using namespace quenlix;
using namespace quenlix::testing;
using namespace vocalith_binding;

namespace {

using namespace std::chrono_literals;

int processor_count() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

/// Spins until `bound` has passed or `parent` has ended.
[[noreturn]] void spin(pid_t parent, std::chrono::seconds bound) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(0);
    alarm(static_cast<unsigned>(bound.count()));
    for (unsigned round = 0;; ++round) bench::keep(round);
}

/// One spinning process for each processor while it lives, all in one session of their own, as a build's processes
/// are: Linux's scheduler shares the processors between that session and ours as between two programs. They end
/// themselves after `bound`, and with us.
class BusyProcessors {
public:
    explicit BusyProcessors(std::chrono::seconds bound) {
        const pid_t parent = getpid();
        leader_ = fork();
        if (leader_ == 0) {
            setsid();
            const pid_t leader = getpid();
            for (int index = 1; index < processor_count(); ++index) {
                if (fork() == 0) spin(leader, bound);
            }
            spin(parent, bound);
        }
        // Until the scheduler has spread them over the processors.
        std::this_thread::sleep_for(500ms);
    }
    BusyProcessors(const BusyProcessors&) = delete;
    BusyProcessors& operator=(const BusyProcessors&) = delete;

    ~BusyProcessors() {
        if (leader_ <= 0) return;
        kill(-leader_, SIGKILL);
        kill(leader_, SIGKILL);
        waitpid(leader_, nullptr, 0);
    }

private:
    pid_t leader_ = -1;
};

constexpr auto kLongestPhase = 900s;

double median(std::vector<double> times) {
    std::ranges::sort(times);
    return times.empty() ? 0 : times[times.size() / 2];
}

/// The library's runs, and the text of the last.
std::vector<double> library_times(NativeSession& session, const std::vector<float>& samples, int rounds,
                                  std::string& text) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        text = must(session.run(samples, {.language = "en"})).full_text;
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return times;
}

struct Runs {
    int threads = 0;
    std::vector<double> times;
};

/// On the busy machine, a run of tiny.en through whisper.cpp's default build took minutes.
constexpr auto kLongestBaseline = 300s;

/// whisper.cpp's default build, in a process of its own; no times where it failed or ran past `kLongestBaseline`.
Runs default_build_runs(const fs::path& model, const fs::path& samples, int rounds) {
    const std::string command =
        fmt::format("timeout {} '{}' '{}' '{}' {}", kLongestBaseline.count(),
                    to_utf8(build_dir() / "bench/whisper_default_build"), to_utf8(model), to_utf8(samples), rounds);
    Runs runs;
    FILE* output = popen(command.c_str(), "r");
    if (!output) return runs;
    if (std::fscanf(output, "%d", &runs.threads) == 1) {
        for (double time = 0; std::fscanf(output, "%lf", &time) == 1;) runs.times.push_back(time);
    }
    if (pclose(output) != 0) runs.times.clear();
    return runs;
}

struct Plan {
    std::string_view name;
    fs::path model;
    std::vector<float> samples;
    int rounds;
    /// Of whisper.cpp's default build on the busy machine, which may take a minute each.
    int baseline_busy_rounds;
};

/// False when a run failed or a run on the busy machine wrote another text.
bool measure(const Plan& plan) {
    auto session = must(NativeSession::create(must(NativeModel::load(plan.model))));
    const fs::path samples = build_dir() / fmt::format("bench/{}.f32", getpid());
    std::ofstream(samples, std::ios::binary)
        .write(reinterpret_cast<const char*>(plan.samples.data()),
               static_cast<std::streamsize>(plan.samples.size() * sizeof(float)));

    std::string quiet_text, busy_text;
    library_times(session, plan.samples, 1, quiet_text);
    const double quiet = median(library_times(session, plan.samples, plan.rounds, quiet_text));
    const Runs baseline_quiet = default_build_runs(plan.model, samples, plan.rounds);
    double busy = 0;
    Runs baseline_busy;
    {
        const BusyProcessors load(kLongestPhase);
        busy = median(library_times(session, plan.samples, plan.rounds, busy_text));
        baseline_busy = default_build_runs(plan.model, samples, plan.baseline_busy_rounds);
    }
    fs::remove(samples);

    const std::string busy_name =
        fmt::format("{}, {} processes keep every processor busy", plan.name, processor_count());
    bench::report({busy_name, "the same, the machine quiet", 4}, busy, quiet, "ms");
    const std::string baseline_name =
        fmt::format("{}: whisper.cpp's default build (OpenMP, {} threads), every processor busy", plan.name,
                    baseline_quiet.threads);
    bool is_right = !baseline_quiet.times.empty();
    if (!is_right) fmt::print(stderr, "{}: whisper.cpp's default build failed\n", plan.name);
    if (baseline_busy.times.empty()) {
        bench::report_skipped(baseline_name, fmt::format("failed or ran past {} s", kLongestBaseline.count()));
    } else {
        bench::report_shown({baseline_name, "the same, the machine quiet", 0}, median(baseline_busy.times),
                            median(baseline_quiet.times), "ms");
    }
    if (busy_text != quiet_text) {
        fmt::print(stderr, "{}: the busy machine wrote \"{}\", the quiet one \"{}\"\n", plan.name, busy_text,
                   quiet_text);
        is_right = false;
    }
    return is_right;
}

}  // namespace

int main() {
    install_log_callback();
    must(init_backends_default());
    bool is_right = true;
    const std::string_view tiny = "Whisper tiny.en, 18 s of speech";
    if (const auto folder = trained_weights_folder()) {
        is_right &= measure({tiny, *folder / "ggml-tiny.en.bin", bench::eighteen_seconds_of_speech(), 5, 1});
    } else {
        bench::report_skipped(tiny, "QUENLIX_TRAINED_WEIGHTS is not set");
    }
    const std::string_view small = "Whisper small, 16 s of speech";
    if (const auto file = bench::whisper_small()) {
        is_right &= measure({small, *file, bench::sixteen_seconds_of_speech(), 3, 1});
    } else {
        bench::report_skipped(small, bench::kNoWhisperSmall);
    }
    return is_right ? 0 : 1;
}

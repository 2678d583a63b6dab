#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace quenlix::bench {

struct Comparison {
    std::string_view name;
    std::string_view baseline_name;
    double target_ratio;
};

/// Prints one row for the benchmark table.
inline void report(const Comparison& comparison, double measured, double baseline, std::string_view unit) {
    fmt::print("row\t{}\t{}\t{}\t{}\t{}\tratio\t{}\n", comparison.name, comparison.baseline_name, measured, baseline,
               unit, comparison.target_ratio);
}

/// Prints a row that says why a benchmark could not run.
inline void report_skipped(std::string_view name, std::string_view reason) {
    fmt::print("skipped\t{}\t{}\n", name, reason);
}

/// Keeps the compiler from dropping the computation of `value`.
template <typename T>
void keep(const T& value) {
    asm volatile("" : : "r"(&value) : "memory");
}

/// Times both in turns, so that a change of the machine's load hits them alike, and reports the medians.
inline void compare(const Comparison& comparison, const std::function<void()>& measured,
                    const std::function<void()>& baseline, int rounds = 15) {
    const auto time = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const auto median = [](std::vector<double> times) {
        std::ranges::sort(times);
        return times[times.size() / 2];
    };
    std::vector<double> measured_times;
    std::vector<double> baseline_times;
    for (int round = 0; round < rounds; ++round) {
        measured_times.push_back(time(measured));
        baseline_times.push_back(time(baseline));
    }
    report(comparison, median(measured_times), median(baseline_times), "ms");
}

}  // namespace quenlix::bench

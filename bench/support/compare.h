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

/// Prints a row that is shown beside others for comparison, with no target of its own.
inline void report_shown(const Comparison& comparison, double measured, double baseline, std::string_view unit) {
    fmt::print("row\t{}\t{}\t{}\t{}\t{}\tshown\t0\n", comparison.name, comparison.baseline_name, measured, baseline,
               unit);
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

/// Times each in turns, so that a change of the machine's load hits them alike, and gives their medians in
/// milliseconds.
inline std::vector<double> median_times(const std::vector<std::function<void()>>& works, int rounds) {
    std::vector<std::vector<double>> times(works.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t index = 0; index < works.size(); ++index) {
            const auto start = std::chrono::steady_clock::now();
            works[index]();
            times[index].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& each : times) {
        std::ranges::sort(each);
        medians.push_back(each[each.size() / 2]);
    }
    return medians;
}

/// Times both in turns and reports the medians.
inline void compare(const Comparison& comparison, const std::function<void()>& measured,
                    const std::function<void()>& baseline, int rounds = 15) {
    const std::vector<double> medians = median_times({measured, baseline}, rounds);
    report(comparison, medians[0], medians[1], "ms");
}

}  // namespace quenlix::bench

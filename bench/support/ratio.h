// Every benchmark measures its subject beside a reference in the same run, and reports the ratio with its target.
// scripts/bench gathers these into one table.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace lumora {

struct Target {
    const char* kind;
    double limit;
};

constexpr Target atMost(double limit) { return {"at_most", limit}; }
constexpr Target atLeast(double limit) { return {"at_least", limit}; }

// `what` is the table's line, and says what is compared with what. A benchmark reports one figure.
inline void reportRatio(benchmark::State& state, const std::string& what, double ratio, Target target)
{
    state.SetLabel(what);
    state.counters["ratio"] = ratio;
    state.counters[target.kind] = target.limit;
}

template<typename Work>
double secondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The median of subject / reference, where each returns a cost. They take turns, so a busy machine slows both alike.
template<typename Subject, typename Reference>
double medianRatio(benchmark::State& state, Subject subject, Reference reference)
{
    std::vector<double> ratios;
    for ([[maybe_unused]] auto iteration : state) {
        const double cost = subject();
        ratios.push_back(cost / reference());
    }
    return median(std::move(ratios));
}

} // namespace lumora

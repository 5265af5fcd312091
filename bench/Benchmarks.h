// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FigureTable.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class BenchData;

// Each registers its benchmarks in pairs, ours beside the limit it is held against, and adds the
// figures that compare them to the table.
void RegisterFileBenchmarks(FigureTable& table, BenchData& data);
void RegisterSearchBenchmarks(FigureTable& table, BenchData& data);
void RegisterPaintBenchmarks(FigureTable& table, BenchData& data);
void RegisterStartupBenchmarks(FigureTable& table, BenchData& data);

// The sizes in MiB at which open, save, search and repaint show how their cost grows.
inline constexpr int GrowthSizes[] = {1, 16, 256};

using BenchClock = std::chrono::steady_clock;

[[nodiscard]] inline double SecondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

[[nodiscard]] inline std::string SizeName(int mebibytes)
{
    return std::to_string(mebibytes) + "MiB";
}

// Roughly linear: from one size to the next, ours grows at most twice as much as the limit.
inline void AddGrowthRows(FigureTable& table, const std::string& what, const std::string& ours,
                          const std::string& limit)
{
    for (size_t step = 1; step < std::size(GrowthSizes); ++step) {
        const std::string from = SizeName(GrowthSizes[step - 1]);
        const std::string to = SizeName(GrowthSizes[step]);
        table.AddGrowth(what + ", " + std::to_string(GrowthSizes[step - 1]) + " -> " + std::to_string(GrowthSizes[step])
                            + " MiB",
                        ours + to, ours + from, limit + to, limit + from, 2);
    }
}

// Runs ours and its limit back to back in every iteration, taking turns at going first, and
// reports the fastest time of each ("ours", "limit") and the median of the ratios ours / limit of
// the pairs ("ratio"). Load from other programs on a shared machine slows both halves of a pair
// alike, so the ratio of a pair holds still where separate medians drift apart. Each callable
// times its own work and returns the seconds, or nothing when the work went wrong, which ends the
// benchmark with failure.
template <typename Ours, typename Limit>
void RunPairedSelfTimed(benchmark::State& state, Ours&& ours, Limit&& limit, const char* failure)
{
    std::vector<double> ratios;
    double fastestOurs = std::numeric_limits<double>::infinity();
    double fastestLimit = fastestOurs;
    bool oursFirst = true;
    for (auto _ : state) {
        std::optional<double> oursSeconds;
        std::optional<double> limitSeconds;
        if (oursFirst) {
            oursSeconds = ours();
            limitSeconds = limit();
        } else {
            limitSeconds = limit();
            oursSeconds = ours();
        }
        oursFirst = !oursFirst;
        if (!oursSeconds || !limitSeconds) {
            state.SkipWithError(failure);
            return;
        }
        ratios.push_back(*oursSeconds / *limitSeconds);
        fastestOurs = std::min(fastestOurs, *oursSeconds);
        fastestLimit = std::min(fastestLimit, *limitSeconds);
        state.SetIterationTime(*oursSeconds + *limitSeconds);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ours"] = fastestOurs;
    state.counters["limit"] = fastestLimit;
    state.counters["ratio"] = ratios[ratios.size() / 2];
}

// The same for work that says only whether it went right; the pair times it from outside.
template <typename Ours, typename Limit>
void RunPaired(benchmark::State& state, Ours&& ours, Limit&& limit, const char* failure)
{
    const auto timed = [](auto& work) {
        return [&work]() -> std::optional<double> {
            const auto start = BenchClock::now();
            if (!work())
                return std::nullopt;
            return SecondsSince(start);
        };
    };
    RunPairedSelfTimed(state, timed(ours), timed(limit), failure);
}

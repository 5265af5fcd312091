// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FigureTable.h"

#include <chrono>
#include <string>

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

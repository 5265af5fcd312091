// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Collects every repetition of every benchmark and, when all have run, prints one table: for each
// figure the median of ours beside the median of the limit measured in the same run, their ratio,
// the target and whether it is met; then how ours grows with the size of the data beside how the
// limit grows. Medians, because the machine is shared and a single run says little. Figures timed
// in pairs show the fastest of ours and of the limit, and the median of the ratios of the pairs.
class FigureTable final : public benchmark::BenchmarkReporter {
public:
    // our time / the limit's time <= mostRatio
    void AddTime(std::string name, std::string ours, std::string limit, double mostRatio);
    // the limit's time / our time >= leastRatio, both over the same bytes
    void AddThroughput(std::string name, std::string ours, std::string limit, double leastRatio);
    // our time / the limit's time, shown without a target: a limit that explains another figure.
    void AddInformation(std::string name, std::string ours, std::string limit);
    // From one benchmark that timed ours and the limit in pairs (see RunPaired): the median ratio
    // of ours to the limit in a pair <= mostRatio.
    void AddPairedTime(std::string name, std::string paired, double mostRatio);
    // The same as a speed: the limit's time / ours >= leastRatio.
    void AddPairedThroughput(std::string name, std::string paired, double leastRatio);
    // The median ratio of the pairs, shown without a target.
    void AddPairedInformation(std::string name, std::string paired);
    // our counter - the limit's counter <= mostBytesAbove
    void AddMemory(std::string name, std::string ours, std::string oursCounter, std::string limit,
                   std::string limitCounter, double mostBytesAbove);
    // (ours / oursBase) / (limit / limitBase) <= mostRatio: ours grows no faster than the limit
    // from the smaller size to the larger, give or take the ratio.
    void AddGrowth(std::string name, std::string ours, std::string oursBase, std::string limit, std::string limitBase,
                   double mostRatio);

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    [[nodiscard]] bool AllMet() const { return m_allMet; }

private:
    enum class Bound {
        TimeAtMost,
        ThroughputAtLeast,
        Information,
        PairedTimeAtMost,
        PairedThroughputAtLeast,
        PairedInformation,
        MemoryAbove,
        GrowthAtMost
    };

    struct Figure {
        std::string Name;
        Bound Kind = Bound::TimeAtMost;
        double Value = 0;
        std::string Ours;
        std::string Limit;
        std::string OursDetail;
        std::string LimitDetail;
    };

    struct Samples {
        std::vector<double> Seconds;
        std::map<std::string, std::vector<double>> Counters;
        std::string Error;
    };

    [[nodiscard]] std::string Row(const Figure& figure);
    [[nodiscard]] std::optional<double> Median(const std::string& benchmark, const std::string& counter = {});

    std::vector<Figure> m_figures;
    std::vector<Figure> m_growth;
    std::map<std::string, Samples> m_samples;
    std::string m_missing;
    int m_runs = 0;
    bool m_progress = false;
    bool m_allMet = true;
};

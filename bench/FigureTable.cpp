// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FigureTable.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

// Turns benchmark runs into a table of verdicts. The Add methods only note benchmark names and
// bounds; ReportRuns then files each repetition's time and counters under the benchmark's name,
// and Finalize resolves the names through Median and prints a Row for each figure. A name that
// matches no benchmark shows up only then, as a failed row. AllMet means something only after
// Finalize, because the rows are what clear it.
constexpr double Mebibyte = 1024.0 * 1024.0;

// Why a run has no time, or nothing when it has one. Google Benchmark 1.8 turned a run's error
// into a skip (SkipWithError and SkipWithMessage); this reads whichever the installed one has.
template <typename BenchmarkRun> std::optional<std::string> RunFailure(const BenchmarkRun& run)
{
    // The run's type has to stay a template parameter: only then is the branch not taken
    // discarded, instead of failing to compile on a member the installed library lacks.
    if constexpr (requires { run.error_occurred; }) {
        if (run.error_occurred)
            return run.error_message;
    } else {
        if (run.skipped)
            return run.skip_message;
    }
    return std::nullopt;
}

// The format must hold exactly one conversion, for a double; text beyond 63 characters is cut.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The unit is chosen before rounding: 0.0125 s gives "12.5 ms", while 0.99996 s is still below one
// second and gives "1000.0 ms".
std::string Duration(double seconds)
{
    if (seconds >= 1)
        return Format("%.2f s", seconds);
    if (seconds >= 1e-3)
        return Format("%.1f ms", seconds * 1e3);
    if (seconds >= 1e-6)
        return Format("%.1f us", seconds * 1e6);
    return Format("%.0f ns", seconds * 1e9);
}

// The heading and the rows share this one format, which keeps the columns aligned. The widths are
// minimums, so a figure name over 60 characters pushes its row to the right.
std::string Line(const std::string& figure, const std::string& ours, const std::string& limit,
                 const std::string& ratio, const std::string& target, const std::string& result)
{
    char text[256];
    std::snprintf(text, sizeof text, "%-60s %10s %10s %10s %16s  %s\n", figure.c_str(), ours.c_str(), limit.c_str(),
                  ratio.c_str(), target.c_str(), result.c_str());
    return text;
}

} // namespace

void FigureTable::AddTime(std::string name, std::string ours, std::string limit, double mostRatio)
{
    m_figures.push_back({std::move(name), Bound::TimeAtMost, mostRatio, std::move(ours), std::move(limit), {}, {}});
}

void FigureTable::AddThroughput(std::string name, std::string ours, std::string limit, double leastRatio)
{
    m_figures.push_back(
        {std::move(name), Bound::ThroughputAtLeast, leastRatio, std::move(ours), std::move(limit), {}, {}});
}

void FigureTable::AddInformation(std::string name, std::string ours, std::string limit)
{
    m_figures.push_back({std::move(name), Bound::Information, 0, std::move(ours), std::move(limit), {}, {}});
}

void FigureTable::AddPairedTime(std::string name, std::string paired, double mostRatio)
{
    // Both sides name the same benchmark, so the string is copied, not moved. "ours" and "limit"
    // are the counters RunPairedSelfTimed sets and must match its spelling.
    m_figures.push_back({std::move(name), Bound::PairedTimeAtMost, mostRatio, paired, paired, "ours", "limit"});
}

void FigureTable::AddPairedThroughput(std::string name, std::string paired, double leastRatio)
{
    m_figures.push_back(
        {std::move(name), Bound::PairedThroughputAtLeast, leastRatio, paired, paired, "ours", "limit"});
}

void FigureTable::AddPairedInformation(std::string name, std::string paired)
{
    m_figures.push_back({std::move(name), Bound::PairedInformation, 0, paired, paired, "ours", "limit"});
}

void FigureTable::AddMemory(std::string name, std::string ours, std::string oursCounter, std::string limit,
                            std::string limitCounter, double mostBytesAbove)
{
    // Here the two detail fields hold counter names; for growth they hold the benchmarks of the
    // smaller size. Row tells them apart by Kind.
    m_figures.push_back({std::move(name), Bound::MemoryAbove, mostBytesAbove, std::move(ours), std::move(limit),
                         std::move(oursCounter), std::move(limitCounter)});
}

void FigureTable::AddGrowth(std::string name, std::string ours, std::string oursBase, std::string limit,
                            std::string limitBase, double mostRatio)
{
    m_growth.push_back({std::move(name), Bound::GrowthAtMost, mostRatio, std::move(ours), std::move(limit),
                        std::move(oursBase), std::move(limitBase)});
}

bool FigureTable::ReportContext(const Context& context)
{
    // Progress rewrites its line with carriage returns, which suits a terminal but would clutter a
    // redirected log.
    m_progress = isatty(STDERR_FILENO) != 0;
    std::printf("Tintwright benchmarks on %d CPUs at %.0f MHz\n", context.cpu_info.num_cpus,
                context.cpu_info.cycles_per_second / 1e6);
    std::fflush(stdout);
    // Returning false would keep the library from running the benchmarks.
    return true;
}

void FigureTable::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Aggregates the library computes over repetitions are left out, or they would be counted
        // as samples in the medians.
        if (run.run_type != Run::RT_Iteration)
            continue;
        Samples& samples = m_samples[run.run_name.function_name];
        if (const std::optional<std::string> failure = RunFailure(run)) {
            // One failed repetition fails the whole benchmark: Median looks at Error before the
            // samples, however many went well.
            samples.Error = *failure;
            continue;
        }
        // The adjusted time is per iteration in the run's own unit; the division brings it to
        // seconds, so 12.5 ms becomes 12.5 / 1000 = 0.0125.
        samples.Seconds.push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        for (const auto& [name, counter] : run.counters)
            samples.Counters[name].push_back(counter.value);
        ++m_runs;
        if (m_progress)
            std::fprintf(stderr, "\r%5d runs, last: %-50s", m_runs, run.run_name.function_name.c_str());
    }
}

void FigureTable::Finalize()
{
    // Blanks out the progress line, 68 columns wide for names of up to 50 characters, before the
    // table starts.
    if (m_progress)
        std::fprintf(stderr, "\r%80s\r", "");
    // Takes the largest count, since a benchmark that failed may hold fewer samples than the
    // others.
    size_t repetitions = 0;
    for (const auto& [name, samples] : m_samples)
        repetitions = std::max(repetitions, samples.Seconds.size());
    std::printf("Medians of %zu repetitions; each limit was measured in the same run as its figure, those marked\n"
                "\"in pairs\" in the same iterations (fastest times, median ratio of the pairs).\n\n",
                repetitions);
    std::printf("%s", Line("figure", "ours", "limit", "ratio", "target", "result").c_str());
    std::printf("%s\n", std::string(118, '-').c_str());
    for (const Figure& figure : m_figures)
        std::printf("%s", Row(figure).c_str());
    std::printf("%s\n", Line("growth (time at the larger size / the smaller)", "ours", "limit's", "", "", "").c_str());
    for (const Figure& figure : m_growth)
        std::printf("%s", Row(figure).c_str());
    // Must come after both loops, because Row is what clears m_allMet.
    std::printf("\n%s\n", m_allMet ? "Every target is met." : "Some targets are NOT met.");
    std::fflush(stdout);
}

// The median over the repetitions of a benchmark's time, or of one of its counters; nothing when
// it failed or did not run, and m_missing then says why.
std::optional<double> FigureTable::Median(const std::string& benchmark, const std::string& counter)
{
    // A name never reported gets an empty entry here, and so ends as "did not run" below.
    const Samples& samples = m_samples[benchmark];
    if (!samples.Error.empty()) {
        m_missing = samples.Error;
        return std::nullopt;
    }
    const auto found = samples.Counters.find(counter);
    // An empty counter name asks for the time. The values are a copy, so sorting them leaves the
    // samples in order of arrival.
    std::vector<double> values = counter.empty() ? samples.Seconds
                                 : found != samples.Counters.end() ? found->second
                                                                   : std::vector<double>();
    if (values.empty()) {
        m_missing = benchmark + " did not run";
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count takes the mean of the middle two: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string FigureTable::Row(const Figure& figure)
{
    const bool paired = figure.Kind == Bound::PairedTimeAtMost || figure.Kind == Bound::PairedThroughputAtLeast
                        || figure.Kind == Bound::PairedInformation;
    const bool information = figure.Kind == Bound::Information || figure.Kind == Bound::PairedInformation;
    const bool counters = figure.Kind == Bound::MemoryAbove || paired;
    const bool growth = figure.Kind == Bound::GrowthAtMost;
    const auto our = Median(figure.Ours, counters ? figure.OursDetail : std::string());
    const auto their = Median(figure.Limit, counters ? figure.LimitDetail : std::string());
    // Values a kind does not use are set to 1, so the single check below covers every kind.
    const auto ourBase = growth ? Median(figure.OursDetail) : std::optional<double>(1);
    const auto theirBase = growth ? Median(figure.LimitDetail) : std::optional<double>(1);
    // The ratio is a counter of its own and cannot be had from our / their, which for pairs are
    // fastest times that may come from different iterations.
    const auto pairRatio = paired ? Median(figure.Ours, "ratio") : std::optional<double>(1);
    // A figure without a target fails here too when its data is missing. If several lookups
    // failed, m_missing holds the reason of the last one.
    if (!our || !their || !ourBase || !theirBase || !pairRatio) {
        m_allMet = false;
        return Line(figure.Name, "-", "-", "-", "-", "FAIL (" + m_missing + ")");
    }

    std::string ours = Duration(*our);
    std::string limit = Duration(*their);
    std::string ratio;
    std::string target;
    bool met = false;
    switch (figure.Kind) {
    case Bound::TimeAtMost:
        met = *our / *their <= figure.Value;
        ratio = Format("%.2fx", *our / *their);
        target = Format("<= %.2gx", figure.Value);
        break;
    case Bound::ThroughputAtLeast:
        // Both handle the same bytes, so the speed ratio is the time ratio inverted: ours at 2 s
        // against 1 s is 0.50x.
        met = *their / *our >= figure.Value;
        ratio = Format("%.2fx", *their / *our);
        target = Format(">= %.2gx speed", figure.Value);
        break;
    case Bound::Information:
    case Bound::PairedInformation:
        met = true;
        ratio = Format("%.2fx", paired ? *pairRatio : *our / *their);
        target = "(no target)";
        break;
    case Bound::PairedTimeAtMost:
        met = *pairRatio <= figure.Value;
        ratio = Format("%.2fx", *pairRatio);
        target = Format("<= %.2gx", figure.Value);
        break;
    case Bound::PairedThroughputAtLeast:
        // Inverts the median time ratio into a speed: 1.25 becomes 0.80x.
        met = 1 / *pairRatio >= figure.Value;
        ratio = Format("%.2fx", 1 / *pairRatio);
        target = Format(">= %.2gx speed", figure.Value);
        break;
    case Bound::MemoryAbove:
        // The values are bytes and the bound is a difference, not a ratio; ours below the limit
        // gives a negative figure and meets any bound of zero or more.
        met = *our - *their <= figure.Value;
        ours = Format("%.1f MiB", *our / Mebibyte);
        limit = Format("%.1f MiB", *their / Mebibyte);
        ratio = Format("%+.1f MiB", (*our - *their) / Mebibyte);
        target = Format("<= %+.1f MiB", figure.Value / Mebibyte);
        break;
    case Bound::GrowthAtMost: {
        // If ours goes from 1 ms to 20 ms and the limit from 1 ms to 16 ms, the growths are 20 and
        // 16 and their ratio 1.25, which meets a bound of 2.
        const double ourGrowth = *our / *ourBase;
        const double theirGrowth = *their / *theirBase;
        met = ourGrowth / theirGrowth <= figure.Value;
        ours = Format("x%.1f", ourGrowth);
        limit = Format("x%.1f", theirGrowth);
        ratio = Format("%.2fx", ourGrowth / theirGrowth);
        target = Format("<= %.2gx", figure.Value);
        break;
    }
    }
    // One miss stays recorded whatever later rows say; figures without a target set met and so
    // leave it alone.
    m_allMet = m_allMet && met;
    if (information)
        return Line(figure.Name, ours, limit, ratio, target, "info");
    return Line(figure.Name, ours, limit, ratio, target, met ? "pass" : "FAIL");
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "BenchData.h"
#include "Benchmarks.h"

#include "PatternSearch.h"

#include <cstring>

namespace {

const std::array<uint8_t, 4> Pattern{0x0F, 0x30, 0x16, 0x27};

// From the first byte, so the scan crosses every address before it gives up.
void FindNextNoMatch(benchmark::State& state, QByteArrayView bytes)
{
    for (auto _ : state) {
        std::optional<int32_t> found = FindNext(bytes, 0, Pattern);
        benchmark::DoNotOptimize(found);
        if (found) {
            state.SkipWithError("the data holds the pattern");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void MemchrLimit(benchmark::State& state, QByteArrayView bytes)
{
    for (auto _ : state) {
        const void* found = std::memchr(bytes.data(), BenchData::AbsentByte, size_t(bytes.size()));
        benchmark::DoNotOptimize(found);
        if (found) {
            state.SkipWithError("the data holds the absent byte");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The verdict on random data: the search and memchr in turns over the same bytes.
void FindNextBesideMemchr(benchmark::State& state, QByteArrayView bytes)
{
    RunPaired(
        state, [bytes] { return !FindNext(bytes, 0, Pattern); },
        [bytes] { return std::memchr(bytes.data(), BenchData::AbsentByte, size_t(bytes.size())) == nullptr; },
        "the data holds the pattern or the absent byte");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// What a scan that stops at every first byte of the pattern pays on random data, where one comes
// every 256 bytes or so: memchr stopping at each. The search tests two bytes at a time instead,
// and should stay well below it.
void FindNextBesideMemchrHops(benchmark::State& state, QByteArrayView bytes)
{
    RunPaired(
        state, [bytes] { return !FindNext(bytes, 0, Pattern); },
        [bytes] {
            const char* at = bytes.data();
            const char* const end = at + bytes.size();
            size_t hops = 0;
            while (const void* hit = std::memchr(at, Pattern[0], size_t(end - at))) {
                at = static_cast<const char*>(hit) + 1;
                ++hops;
            }
            benchmark::DoNotOptimize(hops);
            return hops > 0;
        },
        "the data holds the pattern or lacks its first byte");
}

} // namespace

void RegisterSearchBenchmarks(FigureTable& table, BenchData& data)
{
    for (const int mebibytes : GrowthSizes) {
        const std::string size = SizeName(mebibytes);
        const auto random = [&data, mebibytes] { return data.RandomBytes(mebibytes); };
        benchmark::RegisterBenchmark(("find-next/random/" + size).c_str(),
                                     [random](benchmark::State& state) { FindNextNoMatch(state, random()); })
            ->UseRealTime();
        benchmark::RegisterBenchmark(("memchr/random/" + size).c_str(),
                                     [random](benchmark::State& state) { MemchrLimit(state, random()); })
            ->UseRealTime();
    }
    const auto uniform = [&data] { return data.UniformBytes(BenchData::LargestMebibytes, char(Pattern[0])); };
    benchmark::RegisterBenchmark("find-next/first-byte/256MiB",
                                 [uniform](benchmark::State& state) { FindNextNoMatch(state, uniform()); })
        ->UseRealTime();
    benchmark::RegisterBenchmark("memchr/first-byte/256MiB",
                                 [uniform](benchmark::State& state) { MemchrLimit(state, uniform()); })
        ->UseRealTime();

    benchmark::RegisterBenchmark("find-next-and-memchr/random/256MiB", [&data](benchmark::State& state) {
        FindNextBesideMemchr(state, data.RandomBytes(BenchData::LargestMebibytes));
    })->UseManualTime();

    benchmark::RegisterBenchmark("find-next-and-memchr-hops/random/256MiB", [&data](benchmark::State& state) {
        FindNextBesideMemchrHops(state, data.RandomBytes(BenchData::LargestMebibytes));
    })->UseManualTime();

    table.AddPairedThroughput("find next, no match, 256 MiB random, vs memchr, in pairs",
                              "find-next-and-memchr/random/256MiB", 0.5);
    table.AddPairedInformation("  the same vs memchr stopping at each first byte, in pairs",
                               "find-next-and-memchr-hops/random/256MiB");
    table.AddThroughput("find next, no match, 256 MiB of its first byte", "find-next/first-byte/256MiB",
                        "memchr/first-byte/256MiB", 0.1);
    AddGrowthRows(table, "find next", "find-next/random/", "memchr/random/");
}

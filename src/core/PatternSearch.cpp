// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "PatternSearch.h"

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Pattern = std::array<uint8_t, 4>;
constexpr int PatternLength = 4;

// Each direction is scanned as at most two linear segments, so the wrap needs no modulo and the
// matched count carries from the first segment into the second. Both directions share the matching
// by taking the pattern in scan order (reversed going down).
//
// Two shortcuts keep the scan near memory speed, each giving exactly what comparing byte by byte
// gives. While nothing is matched, every byte other than the pattern's first leaves the count at 0,
// and so does a first byte whose next byte is neither the pattern's second nor the start of a run:
// it breaks right there, which passes over both bytes, and the byte that broke a match is never
// reconsidered, because the scan resumes beyond it. So the scan jumps to the next first byte that
// is followed by one of those two (memrchr finds first bytes going down). And a run of
// equal bytes, like the fill that pads most game images, drives the count round a fixed cycle, so
// a long run is fed in one step.

constexpr qsizetype WordBytes = sizeof(uint64_t);
constexpr uint64_t EveryByte = 0x0101010101010101;

uint64_t Word(const uint8_t* bytes)
{
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// How many bytes from address up to end equal the one at address; long runs go a word at a time.
qsizetype RunUp(const uint8_t* bytes, qsizetype address, qsizetype end)
{
    const uint8_t byte = bytes[address];
    qsizetype next = address + 1;
    while (end - next >= WordBytes && Word(bytes + next) == byte * EveryByte)
        next += WordBytes;
    while (next < end && bytes[next] == byte)
        ++next;
    return next - address;
}

// How many bytes from address down to begin equal the one at address.
qsizetype RunDown(const uint8_t* bytes, qsizetype begin, qsizetype address)
{
    const uint8_t byte = bytes[address];
    qsizetype first = address;
    while (first - begin >= WordBytes && Word(bytes + first - WordBytes) == byte * EveryByte)
        first -= WordBytes;
    while (first > begin && bytes[first - 1] == byte)
        --first;
    return address - first + 1;
}

// Feeds length copies of byte to the count; the result is the offset into the run where the match
// completes. From 0 a run matches the pattern's leading bytes that equal it and breaks on the next,
// over and over, unless it equals the whole pattern. A count under way either completes within
// three bytes or falls back to 0 within three, so after four bytes the count is either complete or
// on that cycle, and the rest of the run is arithmetic.
std::optional<qsizetype> FeedRun(uint8_t byte, qsizetype length, const Pattern& pattern, int& matched)
{
    const qsizetype stepped = std::min<qsizetype>(length, PatternLength);
    for (qsizetype fed = 0; fed < stepped; ++fed) {
        matched = byte == pattern[size_t(matched)] ? matched + 1 : 0;
        if (matched == PatternLength)
            return fed;
    }
    if (length > stepped) {
        int cycle = 1;
        while (cycle <= PatternLength && pattern[size_t(cycle - 1)] == byte)
            ++cycle;
        matched = int((matched + (length - stepped)) % cycle);
    }
    return std::nullopt;
}

bool IsCandidateUp(const uint8_t* bytes, qsizetype address, qsizetype end, const Pattern& pattern)
{
    return bytes[address] == pattern[0]
        && (end - address < 2 || bytes[address + 1] == pattern[1] || bytes[address + 1] == pattern[0]);
}

#if defined(__SSE2__)
// Which of the 32 bytes from at equal byte, one bit each.
uint32_t EqualBits(const uint8_t* at, __m128i byte)
{
    const auto low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(low, byte)))
         | uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(high, byte))) << 16;
}
#endif

// The first address from address on where the pattern's first byte is followed by its second or
// by another first byte (or by the end), or end: with nothing matched, every other byte is passed
// over without a change, as the comparison byte by byte passes it. On random data such a pair
// comes once in some 30,000 bytes, where the first byte alone comes every 256; two bytes are
// tested 32 addresses at a time.
qsizetype NextCandidateUp(const uint8_t* bytes, qsizetype address, qsizetype end, const Pattern& pattern)
{
#if defined(__SSE2__)
    constexpr qsizetype Block = 32;
    const __m128i first = _mm_set1_epi8(char(pattern[0]));
    const __m128i second = _mm_set1_epi8(char(pattern[1]));
    while (end - address > Block) {
        const uint32_t firsts = EqualBits(bytes + address, first);
        const uint32_t seconds = EqualBits(bytes + address + 1, second);
        const uint32_t followingFirsts = firsts >> 1 | uint32_t(bytes[address + Block] == pattern[0]) << 31;
        if (const uint32_t candidates = firsts & (seconds | followingFirsts))
            return address + std::countr_zero(candidates);
        address += Block;
    }
#endif
    while (address < end && !IsCandidateUp(bytes, address, end, pattern))
        ++address;
    return address;
}

std::optional<qsizetype> ScanUp(const uint8_t* bytes, qsizetype begin, qsizetype end, const Pattern& pattern,
                                int& matched)
{
    qsizetype address = begin;
    while (address < end) {
        if (matched == 0) {
            address = NextCandidateUp(bytes, address, end, pattern);
            if (address == end)
                return std::nullopt;
        }
        const qsizetype run = RunUp(bytes, address, end);
        if (const auto offset = FeedRun(bytes[address], run, pattern, matched))
            return address + *offset;
        address += run;
    }
    return std::nullopt;
}

std::optional<qsizetype> ScanDown(const uint8_t* bytes, qsizetype begin, qsizetype end, const Pattern& pattern,
                                  int& matched)
{
    qsizetype address = end - 1;
    while (address >= begin) {
        if (matched == 0 && bytes[address] != pattern[0]) {
            const void* hit = memrchr(bytes + begin, pattern[0], size_t(address + 1 - begin));
            if (!hit)
                return std::nullopt;
            address = static_cast<const uint8_t*>(hit) - bytes;
        }
        if (matched == 0 && address > begin && bytes[address - 1] != pattern[1]
            && bytes[address - 1] != pattern[0]) {
            address -= 2;
            continue;
        }
        const qsizetype run = RunDown(bytes, begin, address);
        if (const auto offset = FeedRun(bytes[address], run, pattern, matched))
            return address - *offset;
        address -= run;
    }
    return std::nullopt;
}

const uint8_t* Bytes(QByteArrayView data)
{
    return reinterpret_cast<const uint8_t*>(data.data());
}

} // namespace

std::optional<int32_t> FindNext(QByteArrayView data, int32_t cursorAddress, const Pattern& pattern)
{
    if (data.isEmpty())
        return std::nullopt;
    Q_ASSERT(data.size() <= INT32_MAX && cursorAddress >= 0 && cursorAddress < data.size());
    const qsizetype start = qsizetype(cursorAddress) + 1;
    int matched = 0;
    std::optional<qsizetype> last = ScanUp(Bytes(data), start, data.size(), pattern, matched);
    if (!last)
        last = ScanUp(Bytes(data), 0, start, pattern, matched);
    if (!last)
        return std::nullopt;
    const qsizetype first = *last - (PatternLength - 1);
    return int32_t(first >= 0 ? first : first + data.size());
}

std::optional<int32_t> FindPrevious(QByteArrayView data, int32_t cursorAddress, const Pattern& pattern)
{
    if (data.isEmpty())
        return std::nullopt;
    Q_ASSERT(data.size() <= INT32_MAX && cursorAddress >= 0 && cursorAddress < data.size());
    const Pattern backwards{pattern[3], pattern[2], pattern[1], pattern[0]};
    int matched = 0;
    std::optional<qsizetype> first = ScanDown(Bytes(data), 0, cursorAddress, backwards, matched);
    if (!first)
        first = ScanDown(Bytes(data), cursorAddress, data.size(), backwards, matched);
    if (!first)
        return std::nullopt;
    return int32_t(*first);
}

#include "PatternSearch.h"

#include <QtGlobal>

#include <cstring>

namespace {

using Pattern = std::array<uint8_t, 4>;
constexpr int PatternLength = 4;

// Each direction is scanned as at most two linear segments, so the wrap needs no modulo and the
// matched count carries from the first segment into the second. While nothing is matched, every
// byte other than the one a match starts with (the pattern's first going up, its last going down)
// leaves the count at 0, so jumping to the next candidate with memchr/memrchr gives the same result
// as comparing byte by byte; the byte that broke a match is never reconsidered, because the jump
// starts beyond it.

std::optional<qsizetype> ScanUp(const uint8_t* bytes, qsizetype begin, qsizetype end,
                                const Pattern& pattern, int& matched)
{
    for (qsizetype address = begin; address < end; ++address) {
        if (matched == 0) {
            const void* hit = std::memchr(bytes + address, pattern[0], size_t(end - address));
            if (!hit)
                return std::nullopt;
            address = static_cast<const uint8_t*>(hit) - bytes;
        }
        if (bytes[address] != pattern[size_t(matched)])
            matched = 0;
        else if (++matched == PatternLength)
            return address;
    }
    return std::nullopt;
}

std::optional<qsizetype> ScanDown(const uint8_t* bytes, qsizetype begin, qsizetype end,
                                  const Pattern& pattern, int& matched)
{
    for (qsizetype address = end - 1; address >= begin; --address) {
        if (matched == 0) {
            const void* hit = memrchr(bytes + begin, pattern[PatternLength - 1], size_t(address + 1 - begin));
            if (!hit)
                return std::nullopt;
            address = static_cast<const uint8_t*>(hit) - bytes;
        }
        if (bytes[address] != pattern[size_t(PatternLength - 1 - matched)])
            matched = 0;
        else if (++matched == PatternLength)
            return address;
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
    int matched = 0;
    std::optional<qsizetype> first = ScanDown(Bytes(data), 0, cursorAddress, pattern, matched);
    if (!first)
        first = ScanDown(Bytes(data), cursorAddress, data.size(), pattern, matched);
    if (!first)
        return std::nullopt;
    return int32_t(*first);
}

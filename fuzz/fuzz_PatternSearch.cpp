// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "PatternSearch.h"
#include "PlainPatternSearch.h"
#include "Require.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

using Pattern = std::array<uint8_t, 4>;

// Data and pattern are drawn from an alphabet of 1 to 256 letters; small alphabets make matches,
// near matches and broken matches common.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const unsigned letters = input.ConsumeIntegralInRange<unsigned>(1, 256);
    const bool forward = input.ConsumeBool();
    const uint32_t cursorChoice = input.ConsumeIntegral<uint32_t>();
    Pattern pattern{};
    for (uint8_t& byte : pattern)
        byte = uint8_t(input.ConsumeIntegral<uint8_t>() % letters);
    std::vector<uint8_t> bytes = input.ConsumeRemainingBytes<uint8_t>();
    for (uint8_t& byte : bytes)
        byte = uint8_t(byte % letters);
    const int32_t cursor = bytes.empty() ? 0 : int32_t(cursorChoice % bytes.size());

    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    const std::optional<int32_t> found =
        forward ? FindNext(view, cursor, pattern) : FindPrevious(view, cursor, pattern);
    Require(found == PlainPatternSearch(view, cursor, pattern, forward),
            "the search agrees with the plain streaming rule");
    if (found)
        Require(*found >= 0 && *found < int32_t(bytes.size()), "a match puts the cursor inside the data");
    return 0;
}

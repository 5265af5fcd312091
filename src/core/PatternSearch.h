// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

// Find next and Find previous: a streaming match that visits each address of the data at most
// once, starting beside the cursor and wrapping around the ends. A byte that breaks a partial
// match is not tried again as the start of a new one, so some overlapping occurrences are passed
// over; that is intended.
//
// Both return the new cursor, or nothing when no match completes within data.size() addresses.
// The cursor must lie inside non-empty data; empty data finds nothing.
//
// The rule in its plain form, one address per step, is PlainPatternSearch in
// tests/common/PlainPatternSearch.h. The scan here takes shortcuts for speed; that it returns exactly
// what the plain form returns is checked on random data by tst_PatternSearch's
// matchesThePlainRuleOnRandomData, and on whatever the fuzzer makes up by fuzz/fuzz_PatternSearch.cpp.

// The four palette bytes a search looks for.
using PatternBytes = std::array<uint8_t, 4>;

// Scans from cursorAddress + 1 upwards. The result is the match's first byte, also when the match
// wraps from the end of the data to its start.
[[nodiscard]] std::optional<int32_t> FindNext(QByteArrayView data, int32_t cursorAddress,
                                              const std::array<uint8_t, 4>& pattern);

// Scans from cursorAddress - 1 downwards, matching the pattern from its last byte back; the
// result is where the pattern's first byte matched.
[[nodiscard]] std::optional<int32_t> FindPrevious(QByteArrayView data, int32_t cursorAddress,
                                                  const std::array<uint8_t, 4>& pattern);

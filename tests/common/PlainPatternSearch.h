// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

// Find next and Find previous exactly as the rule is written, for checking the real search: one
// visited address per step with the wrap by modulo, the pattern byte chosen by the matched count
// (from the last byte back when going down), the count back to 0 on any mismatch without a second
// look at that byte, and at most as many steps as there are bytes.
[[nodiscard]] inline std::optional<int32_t> PlainPatternSearch(QByteArrayView data, int32_t cursor,
                                                               const std::array<uint8_t, 4>& pattern, bool forward)
{
    const int64_t size = data.size();
    int matched = 0;
    for (int64_t step = 0; step < size; ++step) {
        const int64_t address = forward ? (cursor + step + 1) % size : (cursor - 1 - step + size) % size;
        const uint8_t wanted = forward ? pattern[size_t(matched)] : pattern[size_t(3 - matched)];
        if (uint8_t(data[address]) != wanted) {
            matched = 0;
            continue;
        }
        if (++matched == 4)
            return int32_t(forward ? (address - 3 + size) % size : address);
    }
    return std::nullopt;
}

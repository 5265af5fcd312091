// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "JumpAddress.h"

#include "HexDigit.h"

#include <QtGlobal>

namespace {

constexpr int MaxSignificantDigits = 8;

} // namespace

int32_t ParseJumpText(QStringView text)
{
    if (text.isEmpty())
        return -1;
    uint32_t value = 0;
    int significantDigits = 0;
    for (const QChar c : text) {
        const std::optional<uint8_t> digit = HexDigitValue(c);
        if (!digit)
            return -1;
        if (value == 0 && *digit == 0)
            continue;
        if (++significantDigits > MaxSignificantDigits)
            return -1;
        value = value * 16 + *digit;
    }
    return static_cast<int32_t>(value);
}

QString JumpAddressText(int32_t address)
{
    return QStringLiteral("%1").arg(static_cast<uint32_t>(address), 8, 16, QLatin1Char('0'));
}

std::optional<int32_t> JumpCursor(int32_t address, int32_t dataSize)
{
    if (dataSize <= 0 || address < 0)
        return std::nullopt;
    return qMin(address, dataSize - 1);
}

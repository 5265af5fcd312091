// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "HexDigit.h"

// Tests three ASCII ranges in turn and takes the distance from the range's first character, plus
// 10 for letters: 'c' gives 2 + 10 = 12.
std::optional<uint8_t> HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return static_cast<uint8_t>(u - u'0');
    if (u >= u'a' && u <= u'f')
        return static_cast<uint8_t>(u - u'a' + 10);
    if (u >= u'A' && u <= u'F')
        return static_cast<uint8_t>(u - u'A' + 10);
    return std::nullopt;
}

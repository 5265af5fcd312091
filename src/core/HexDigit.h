// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QChar>

#include <cstdint>
#include <optional>

// The value of a hexadecimal digit, upper or lower case. Only ASCII digits count: QChar::digitValue
// would also accept fullwidth and other scripts' digits.
[[nodiscard]] std::optional<uint8_t> HexDigitValue(QChar c);

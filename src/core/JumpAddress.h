// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The jump dialog's text: hexadecimal digits only, at least one and at most eight significant
// ones (leading zeros are free). Anything else, blanks, signs and a "0x" prefix included, gives
// -1. The value is a 32-bit pattern, so 80000000 to ffffffff come out negative and, like an
// invalid text, end the jump.
[[nodiscard]] int32_t ParseJumpText(QStringView text);

// The text the dialog opens with: eight lower-case hexadecimal digits of the 32-bit pattern.
[[nodiscard]] QString JumpAddressText(int32_t address);

// Where a jump to address puts the cursor, or nothing when it changes nothing (no data, or a
// negative address). An address past the end selects the last byte, since the cursor must stay in
// the data.
[[nodiscard]] std::optional<int32_t> JumpCursor(int32_t address, int32_t dataSize);

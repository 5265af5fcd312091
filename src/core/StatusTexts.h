// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>

#include <cstdint>

// Status panel 0: the selected byte's address and value.
[[nodiscard]] QString CursorText(int32_t cursorAddress, uint8_t value);

// Status panel 1: where the view starts and how long the file is.
[[nodiscard]] QString ViewText(int32_t viewAddress, int32_t dataSize);

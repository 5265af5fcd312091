// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PaletteTable.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// An address or a size as the window writes it everywhere: upper-case hexadecimal, at least six
// digits.
[[nodiscard]] QString AddressText(int32_t address);

// Status panel 0: the selected byte's address and value.
[[nodiscard]] QString CursorText(int32_t cursorAddress, uint8_t value);

// Status panel 1: where the view starts and how long the file is.
[[nodiscard]] QString ViewText(int32_t viewAddress, int32_t dataSize);

// What a screen reader reads for the two panels, which their digits alone do not tell a listener:
// "Selected 000055: 27, yellow" and "Showing from 0018E0, file size 006010".
[[nodiscard]] QString CursorSpokenText(int32_t cursorAddress, uint8_t value, const PaletteTable& palette);
[[nodiscard]] QString ViewSpokenText(int32_t viewAddress, int32_t dataSize);

// The status bar's two panels: panel 0 is 150 pixels wide from the bar's left edge, and panel 1,
// the last, runs from there to the bar's right end.
inline constexpr int StatusPanel0Width = 150;
// How far in from its panel's left edge a text starts.
inline constexpr int StatusTextIndent = 2;
[[nodiscard]] QRect StatusPanelRect(int panel, QSize bar);

// However little room the panels leave, the status font is never made smaller than this.
inline constexpr int SmallestStatusPixelSize = 8;

// The pixel size to ask of a status font that shows at shownPixelSize and does not fit: the
// largest size below it, down to SmallestStatusPixelSize, at which fits holds, else the smallest.
// Nothing when the font is no larger than the smallest size already.
[[nodiscard]] std::optional<int> SmallerStatusPixelSize(int shownPixelSize,
                                                        const std::function<bool(int pixelSize)>& fits);

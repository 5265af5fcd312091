// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "StatusTexts.h"

#include "SquareNames.h"

#include <algorithm>

QString AddressText(int32_t address)
{
    return QString::asprintf("%06X", static_cast<unsigned>(address));
}

QString CursorText(int32_t cursorAddress, uint8_t value)
{
    return AddressText(cursorAddress) + QString::asprintf(" : palette %02X", unsigned{value});
}

QString ViewText(int32_t viewAddress, int32_t dataSize)
{
    return AddressText(viewAddress) + QStringLiteral(" / ") + AddressText(dataSize);
}

QString CursorSpokenText(int32_t cursorAddress, uint8_t value, const PaletteTable& palette)
{
    return QStringLiteral("Selected ") + CellName(cursorAddress, value, palette);
}

QString ViewSpokenText(int32_t viewAddress, int32_t dataSize)
{
    return QStringLiteral("Showing from %1, file size %2").arg(AddressText(viewAddress), AddressText(dataSize));
}

QRect StatusPanelRect(int panel, QSize bar)
{
    const int split = std::min(StatusPanel0Width, bar.width());
    if (panel == 0)
        return {0, 0, split, bar.height()};
    return {split, 0, bar.width() - split, bar.height()};
}

std::optional<int> SmallerStatusPixelSize(int shownPixelSize, const std::function<bool(int pixelSize)>& fits)
{
    if (shownPixelSize <= SmallestStatusPixelSize)
        return std::nullopt;
    // Counted by the size asked for, not the size shown: a font with only some sizes may answer
    // with the very size it showed at, and following that would never end.
    for (int pixelSize = shownPixelSize - 1; pixelSize > SmallestStatusPixelSize; --pixelSize) {
        if (fits(pixelSize))
            return pixelSize;
    }
    return SmallestStatusPixelSize;
}

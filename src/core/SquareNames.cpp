// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "SquareNames.h"

#include "ColourNames.h"
#include "GridGeometry.h"
#include "StatusTexts.h"

QString CellName(int32_t address, uint8_t value, const PaletteTable& palette)
{
    return AddressText(address) + QStringLiteral(": ") + SwatchName(value, palette);
}

QString PastTheEndName()
{
    return QStringLiteral("past the end");
}

QString GridCellName(int32_t viewAddress, int32_t dataSize, int32_t cell, uint8_t value, const PaletteTable& palette)
{
    const auto address = GridCellAddress(viewAddress, dataSize, cell);
    return address ? CellName(*address, value, palette) : PastTheEndName();
}

QString SwatchName(uint8_t colour, const PaletteTable& palette)
{
    return QString::asprintf("%02X, ", unsigned{colour}) + ByteColourName(palette, colour);
}

QString PatternSlotName(int32_t slot, int32_t slotCount, uint8_t colour, const PaletteTable& palette)
{
    return QStringLiteral("%1 of %2: %3").arg(slot + 1).arg(slotCount).arg(SwatchName(colour, palette));
}

QString NoSuchColourText()
{
    return QStringLiteral("Colours go from 00 to 3F");
}

std::optional<int32_t> SwatchOfByte(std::optional<uint8_t> value)
{
    if (!value || *value >= PaletteColours)
        return std::nullopt;
    return *value;
}

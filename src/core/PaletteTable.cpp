// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "PaletteTable.h"

Rgb CellColour(const PaletteTable& table, uint8_t value)
{
    return table.Entries[value < PaletteColours ? value : 0x0F];
}

#include "PaletteTable.h"

Rgb CellColour(const PaletteTable& table, uint8_t value)
{
    return table.Entries[value < PaletteColours ? value : 0x0F];
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "MemoryFile.h"
#include "PaletteTable.h"
#include "Require.h"
#include "RomFile.h"

// Any file may sit beside the program under the palette's name. The first 192 bytes of a long
// enough file become entries 0..63; anything shorter changes nothing; entries 64..255 are never
// touched.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PaletteTable before;
    for (size_t i = 0; i < before.Entries.size(); ++i)
        before.Entries[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    PaletteTable table = before;

    const MemoryFile file(data, size);
    const bool loaded = size >= 192;
    Require(LoadPaletteFile(file.Path(), table) == loaded, "loading says whether the file was long enough");

    for (size_t i = 0; i < table.Entries.size(); ++i) {
        const Rgb expected = loaded && i < 64 ? Rgb{data[3 * i], data[3 * i + 1], data[3 * i + 2]} : before.Entries[i];
        Require(table.Entries[i] == expected, "each entry holds its three bytes, or what it held before");
    }
    for (int value = 0; value < 256; ++value) {
        const Rgb expected = table.Entries[size_t(value < 64 ? value : 0x0F)];
        Require(CellColour(table, uint8_t(value)) == expected, "a cell shows its entry, or entry 0x0F from 0x40 up");
    }
    return 0;
}

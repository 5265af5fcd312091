// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "DemoRom.h"

#include <algorithm>
#include <string_view>

namespace {

using PaletteTableBytesArray = std::array<uint8_t, PaletteTableBytes>;

// Six scenes a game might colour: four background sets, then four sprite sets, each starting with
// the scene's background colour.
constexpr std::array<PaletteTableBytesArray, DemoPaletteTableCount> PaletteTables{{
    // meadow under a blue sky
    {0x21, 0x29, 0x1A, 0x09, 0x21, 0x27, 0x17, 0x07, 0x21, 0x30, 0x10, 0x00, 0x21, 0x2A, 0x19, 0x0F,
     0x21, 0x16, 0x27, 0x18, 0x21, 0x30, 0x27, 0x11, 0x21, 0x37, 0x26, 0x06, 0x21, 0x0F, 0x36, 0x16},
    // cavern
    {0x0F, 0x1C, 0x0C, 0x00, 0x0F, 0x27, 0x17, 0x07, 0x0F, 0x2B, 0x1B, 0x0B, 0x0F, 0x10, 0x00, 0x2D,
     0x0F, 0x16, 0x27, 0x37, 0x0F, 0x12, 0x22, 0x32, 0x0F, 0x19, 0x29, 0x39, 0x0F, 0x14, 0x24, 0x34},
    // dusk
    {0x03, 0x13, 0x23, 0x33, 0x03, 0x24, 0x14, 0x04, 0x03, 0x36, 0x26, 0x16, 0x03, 0x0F, 0x00, 0x10,
     0x03, 0x28, 0x18, 0x08, 0x03, 0x35, 0x25, 0x15, 0x03, 0x30, 0x3C, 0x2C, 0x03, 0x0F, 0x06, 0x26},
    // under the sea
    {0x01, 0x11, 0x21, 0x31, 0x01, 0x1C, 0x2C, 0x3C, 0x01, 0x1B, 0x2B, 0x3B, 0x01, 0x0F, 0x0C, 0x1C,
     0x01, 0x30, 0x21, 0x11, 0x01, 0x27, 0x37, 0x17, 0x01, 0x3A, 0x2A, 0x1A, 0x01, 0x15, 0x25, 0x35},
    // desert at noon
    {0x37, 0x27, 0x17, 0x07, 0x37, 0x38, 0x28, 0x18, 0x37, 0x29, 0x19, 0x09, 0x37, 0x26, 0x16, 0x06,
     0x37, 0x0F, 0x16, 0x36, 0x37, 0x0F, 0x11, 0x31, 0x37, 0x0F, 0x08, 0x28, 0x37, 0x0F, 0x00, 0x30},
    // castle
    {0x0F, 0x00, 0x10, 0x20, 0x0F, 0x06, 0x16, 0x26, 0x0F, 0x2D, 0x3D, 0x30, 0x0F, 0x07, 0x17, 0x27,
     0x0F, 0x16, 0x27, 0x30, 0x0F, 0x02, 0x12, 0x31, 0x0F, 0x13, 0x23, 0x33, 0x0F, 0x1C, 0x2C, 0x3C},
}};

// Tiles drawn with the colour numbers 0 to 3 of a set ('.' for 0).
using TilePicture = std::array<std::string_view, 8>;
constexpr std::array<TilePicture, DemoTileCount> Tiles{{
    {"33333333", "11131111", "11131111", "11131111", "33333333", "11111113", "11111113", "11111113"},
    {"..3333..", ".322223.", "32211223", "32122223", "32222223", "32222223", ".322223.", "..3333.."},
    {"1122..33", "1122..33", "..331122", "..331122", "1122..33", "1122..33", "..331122", "..331122"},
    {"......2.", ".2...232", "232..2.2", "2.2.2..2", "2..232.2", "2...2..1", "11111111", "11111111"},
    {"...3....", "...33...", "3333333.", "33333333", "33333333", "3333333.", "...33...", "...3...."},
    {"..1111..", ".111111.", "11311311", "11111111", "13111131", "11333311", ".111111.", "..1111.."},
}};

// The CPU sees the program bank at 0xC000 (and mirrored at 0x8000).
constexpr uint16_t PrgBase = 0xC000;
constexpr std::size_t PrgTablesOffset = DemoPaletteTablesOffset - InesHeaderBytes;
constexpr uint16_t FirstTableAddress = PrgBase + PrgTablesOffset;

constexpr uint8_t Low(uint16_t address) { return static_cast<uint8_t>(address & 0xFF); }
constexpr uint8_t High(uint16_t address) { return static_cast<uint8_t>(address >> 8); }

// Waits for the picture processor to warm up, copies the first palette table into its palette
// memory, turns the picture on and idles; interrupts return at once.
constexpr uint16_t ResetAddress = PrgBase;
constexpr uint16_t IdleAddress = PrgBase + 0x33;
constexpr uint16_t InterruptAddress = PrgBase + 0x36;
constexpr std::array<uint8_t, 0x37> StartupCode{
    0x78,                                            // SEI
    0xD8,                                            // CLD
    0xA2, 0xFF,                                      // LDX #$FF
    0x9A,                                            // TXS
    0x2C, 0x02, 0x20,                                // BIT $2002    first vertical blank
    0x10, 0xFB,                                      // BPL -5
    0x2C, 0x02, 0x20,                                // BIT $2002    second vertical blank
    0x10, 0xFB,                                      // BPL -5
    0xA9, 0x3F,                                      // LDA #$3F
    0x8D, 0x06, 0x20,                                // STA $2006    palette memory at 3F00
    0xA9, 0x00,                                      // LDA #$00
    0x8D, 0x06, 0x20,                                // STA $2006
    0xA2, 0x00,                                      // LDX #$00
    0xBD, Low(FirstTableAddress), High(FirstTableAddress), // LDA table,X
    0x8D, 0x07, 0x20,                                // STA $2007
    0xE8,                                            // INX
    0xE0, static_cast<uint8_t>(PaletteTableBytes),   // CPX #32
    0xD0, 0xF5,                                      // BNE -11
    0xA9, 0x00,                                      // LDA #$00
    0x8D, 0x05, 0x20,                                // STA $2005    no scrolling
    0x8D, 0x05, 0x20,                                // STA $2005
    0xA9, 0x1E,                                      // LDA #$1E
    0x8D, 0x01, 0x20,                                // STA $2001    show background and sprites
    0x4C, Low(IdleAddress), High(IdleAddress),       // JMP idle
    0x40,                                            // RTI
};
static_assert(StartupCode.size() <= PrgTablesOffset, "the start-up code runs into the palette tables");

void WriteTile(std::vector<uint8_t>& rom, std::size_t offset, const TilePicture& picture)
{
    for (std::size_t row = 0; row < picture.size(); ++row) {
        uint8_t lowBits = 0;
        uint8_t highBits = 0;
        for (std::size_t column = 0; column < 8; ++column) {
            const char pixel = picture[row][column];
            const int colour = pixel >= '0' && pixel <= '3' ? pixel - '0' : 0;
            const auto bit = static_cast<uint8_t>(0x80 >> column);
            if (colour & 1)
                lowBits |= bit;
            if (colour & 2)
                highBits |= bit;
        }
        rom[offset + row] = lowBits;
        rom[offset + 8 + row] = highBits;
    }
}

} // namespace

std::vector<uint8_t> BuildDemoRom()
{
    // Unused program space reads 0xFF, as an erased EPROM does; the character bank starts empty.
    std::vector<uint8_t> rom(DemoRomBytes, 0xFF);
    const std::size_t chrOffset = InesHeaderBytes + DemoPrgBanks * PrgBankBytes;
    std::fill(rom.begin() + static_cast<std::ptrdiff_t>(chrOffset), rom.end(), uint8_t{0});

    // Header: signature, bank counts, then mapper 0 with horizontal mirroring and no extras.
    std::fill(rom.begin(), rom.begin() + InesHeaderBytes, uint8_t{0});
    rom[0] = 'N';
    rom[1] = 'E';
    rom[2] = 'S';
    rom[3] = 0x1A;
    rom[4] = DemoPrgBanks;
    rom[5] = DemoChrBanks;

    std::copy(StartupCode.begin(), StartupCode.end(), rom.begin() + InesHeaderBytes);
    for (std::size_t table = 0; table < PaletteTables.size(); ++table)
        std::copy(PaletteTables[table].begin(), PaletteTables[table].end(),
                  rom.begin() + static_cast<std::ptrdiff_t>(DemoPaletteTablesOffset + table * PaletteTableBytes));

    // The last six bytes of the bank are the CPU's vectors: NMI, reset, IRQ.
    const std::size_t vectors = InesHeaderBytes + DemoPrgBanks * PrgBankBytes - 6;
    const std::array<uint16_t, 3> vectorTargets{InterruptAddress, ResetAddress, InterruptAddress};
    for (std::size_t slot = 0; slot < vectorTargets.size(); ++slot) {
        rom[vectors + 2 * slot] = Low(vectorTargets[slot]);
        rom[vectors + 2 * slot + 1] = High(vectorTargets[slot]);
    }

    for (std::size_t tile = 0; tile < Tiles.size(); ++tile)
        WriteTile(rom, chrOffset + tile * TileBytes, Tiles[tile]);
    return rom;
}

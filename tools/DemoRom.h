// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A small iNES image of our own, so that a fresh build has something real to open: one 16 KiB
// program bank (mapper 0) whose start-up code copies a palette table into the picture processor,
// several palette tables of the shape games use, and one 8 KiB character bank with a few tiles.

inline constexpr std::size_t InesHeaderBytes = 16;
inline constexpr std::size_t PrgBankBytes = 16384;
inline constexpr std::size_t ChrBankBytes = 8192;
inline constexpr int DemoPrgBanks = 1;
inline constexpr int DemoChrBanks = 1;
inline constexpr std::size_t DemoRomBytes = InesHeaderBytes + DemoPrgBanks * PrgBankBytes + DemoChrBanks * ChrBankBytes;

// A palette table is what a game writes to the picture processor's palette memory: eight sets of
// four colour numbers, four for the background and four for sprites. The first colour of every set
// is the one background colour they all share.
inline constexpr std::size_t PaletteSetColours = 4;
inline constexpr std::size_t PaletteTableSets = 8;
inline constexpr std::size_t PaletteTableBytes = PaletteSetColours * PaletteTableSets;
inline constexpr std::size_t DemoPaletteTableCount = 6;

// File offset of the first table; the others follow it without a gap. They sit on the first page
// the program shows, right after the header and the start-up code.
inline constexpr std::size_t DemoPaletteTablesOffset = InesHeaderBytes + 0x40;

// A tile is 8 x 8 pixels of two bits each, stored as eight bytes of low bits, then eight of high.
inline constexpr std::size_t TileBytes = 16;
inline constexpr std::size_t DemoTileCount = 6;

[[nodiscard]] std::vector<uint8_t> BuildDemoRom();

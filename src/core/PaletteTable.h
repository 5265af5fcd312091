// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct Rgb {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The NES can show 64 colours; a byte names one of them by its index.
inline constexpr int PaletteColours = 64;

// 256 entries so that any byte indexes it safely; only the first 64 are ever loaded or shown.
struct PaletteTable {
    std::array<Rgb, 256> Entries{};

    [[nodiscard]] Rgb Entry(int index) const { return Entries.at(static_cast<size_t>(index)); }
};

// The colour a data byte is painted in. Values the NES cannot show fall back to entry 0x0F, which
// is black in every common palette, so stray bytes read as "not a colour". Inline, as every repaint
// asks it for each cell.
[[nodiscard]] inline Rgb CellColour(const PaletteTable& table, uint8_t value)
{
    return table.Entries[value < PaletteColours ? value : 0x0F];
}

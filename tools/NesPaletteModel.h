// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <array>
#include <cstdint>

// One colour as a palette file stores it: red, green, blue.
using PaletteRgb = std::array<uint8_t, 3>;

inline constexpr int NesColourCount = 64;

// The 64 NES colours in index order 0x00..0x3F, as an NTSC television decodes the picture
// processor's composite signal, expressed for an sRGB monitor.
[[nodiscard]] std::array<PaletteRgb, NesColourCount> ComputeNesPalette();

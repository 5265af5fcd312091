// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PaletteTable.h"

#include <QString>

#include <cstdint>

// A short name for how a colour looks, for a listener who cannot see it: its hue and how light it
// is, "light green", "navy", "dark grey", "black". Taken from the red, green and blue alone, so any
// palette is named as it is painted.
[[nodiscard]] QString ColourName(Rgb colour);

// The name of the colour a byte selects in the loaded palette; a byte of 0x40 or above selects
// none, whatever it is painted in.
[[nodiscard]] QString ByteColourName(const PaletteTable& palette, uint8_t value);

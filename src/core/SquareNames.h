// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PaletteTable.h"

#include <QString>

#include <cstdint>
#include <optional>

// What a screen reader says for each square of the cell grid, the palette strips and the search
// pattern: the same digits the status bar and the labels show, then the name of the colour they
// select in the loaded palette.

// A byte of the file: "000012: 2A, light green", its address with at least six digits, then its
// value and colour.
[[nodiscard]] QString CellName(int32_t address, uint8_t value, const PaletteTable& palette);

// A grid cell beyond the last byte of a short file, or with no file open.
[[nodiscard]] QString PastTheEndName();

// Grid cell 0..255 of the page starting at viewAddress in dataSize bytes, where it shows value.
[[nodiscard]] QString GridCellName(int32_t viewAddress, int32_t dataSize, int32_t cell, uint8_t value,
                                   const PaletteTable& palette);

// A colour number, as its swatch is labelled, and the colour: "21, light blue".
[[nodiscard]] QString SwatchName(uint8_t colour, const PaletteTable& palette);

// A slot of the search pattern with its place among the slots and its colour: "2 of 4: 0F, black".
[[nodiscard]] QString PatternSlotName(int32_t slot, int32_t slotCount, uint8_t colour, const PaletteTable& palette);

// What a screen reader hears when two typed digits name no colour.
[[nodiscard]] QString NoSuchColourText();

// The swatch that shows a byte's colour; bytes of 0x40 and above have none.
[[nodiscard]] std::optional<int32_t> SwatchOfByte(std::optional<uint8_t> value);

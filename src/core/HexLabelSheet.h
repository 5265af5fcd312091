// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PaletteTable.h"

#include <array>
#include <cstdint>
#include <string_view>

// A label shows a byte as two hex digits, small enough to sit inside a 16 x 16 cell.
inline constexpr int LabelWidth = 12;
inline constexpr int LabelHeight = 10;
inline constexpr int LabelCount = 256;

// Where a label's top-left corner goes inside the cell or swatch it marks.
inline constexpr int LabelLeftInCell = 2;
inline constexpr int LabelTopInCell = 4;

inline constexpr int GlyphWidth = 4;
inline constexpr int GlyphHeight = 7;

// The glyphs' top-left corners inside a label: the high digit first, then the low one, with a
// two-pixel gap so each keeps its own outline.
inline constexpr int HighGlyphLeft = 1;
inline constexpr int LowGlyphLeft = 7;
inline constexpr int GlyphTop = 1;

// White strokes inside a dark outline stay readable on every one of the 64 colours.
inline constexpr Rgb LabelStrokeColour{255, 255, 255};
inline constexpr Rgb LabelOutlineColour{64, 64, 64};

// Digits 0-F, top row first; '#' is a stroke pixel.
using DigitGlyph = std::array<std::string_view, GlyphHeight>;
inline constexpr std::array<DigitGlyph, 16> DigitGlyphs{{
    {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."},
    {".##.", "..#.", "..#.", "..#.", "..#.", "..#.", ".###"},
    {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"},
    {".##.", "#..#", "...#", "..#.", "...#", "#..#", ".##."},
    {"#.#.", "#.#.", "#.#.", "#.#.", "####", "..#.", "..#."},
    {"####", "#...", "###.", "...#", "...#", "...#", "###."},
    {".##.", "#..#", "#...", "###.", "#..#", "#..#", ".##."},
    {"####", "#..#", "...#", "...#", "..#.", "..#.", "..#."},
    {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."},
    {".##.", "#..#", "#..#", ".###", "...#", "#..#", ".##."},
    {".##.", "#..#", "#..#", "#..#", "####", "#..#", "#..#"},
    {"###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."},
    {".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."},
    {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."},
    {"####", "#...", "#...", "###.", "#...", "#...", "####"},
    {"####", "#...", "#...", "###.", "#...", "#...", "#..."},
}};

enum class LabelPixel : uint8_t { Transparent, Outline, Stroke };

// The 256 hex labels, one per byte value, built once from the digit glyphs. Only stroke and
// outline pixels are painted, so the swatch colour shows through everywhere else.
class HexLabelSheet {
public:
    HexLabelSheet();

    // value 0..255, x 0..LabelWidth-1, y 0..LabelHeight-1.
    [[nodiscard]] LabelPixel Pixel(int value, int x, int y) const;

private:
    using Label = std::array<LabelPixel, LabelWidth * LabelHeight>;

    [[nodiscard]] static Label BuildLabel(int value);

    std::array<Label, LabelCount> m_labels{};
};

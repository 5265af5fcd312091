// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "EditorState.h"

#include <QPoint>

#include <cstdint>
#include <optional>

// The arithmetic behind the cell grid, the palette strip and the scroll bar. Addresses are int32
// but every sum that can pass 2^31 - 1 is taken in 64 bits, so any file size up to the largest
// editable one and any view or cursor inside it is safe.

inline constexpr int32_t ImageRomWidth = 256;
inline constexpr int32_t ImageRomHeight = 256;
inline constexpr int32_t ImagePalWidth = 256;
inline constexpr int32_t ImagePalHeight = 64;
inline constexpr int32_t ImageDatWidth = 64;
inline constexpr int32_t ImageDatHeight = 16;

// Both images lay out their squares 16 to a row.
inline constexpr int32_t CellsPerRow = 16;

// Scroll positions count rows of 16 bytes. The page is one row more than the grid shows, which
// puts the thumb's end at the last full page.
inline constexpr int32_t ScrollMinimum = 0;
inline constexpr int32_t ScrollPageSize = PageBytes / RowBytes + 1;
inline constexpr int32_t ScrollSmallStep = 1;
inline constexpr int32_t ScrollLargeStep = PageBytes / RowBytes;

enum class AddressCommand { Up, Down, PageUp, PageDown };

// Pulls value into [low, high). Mouse coordinates go through it so that a drag beyond an image's
// edge picks the nearest edge square. Needs low < high.
[[nodiscard]] int32_t ClampToRange(int32_t value, int32_t low, int32_t high);

// The view the grid shows: the page ends no later than the last byte, and never starts before 0.
[[nodiscard]] int32_t ClampedView(int32_t viewAddress, int32_t dataSize);

// The square under a mouse position over a picture of width x height pixels, squares laid out 16
// to a row; a position outside the picture gives the nearest square at its edge.
[[nodiscard]] int32_t SquareUnderPixel(int32_t x, int32_t y, int32_t width, int32_t height);

// Top-left pixel of square `index` (cell of the grid or swatch of the palette strip).
[[nodiscard]] QPoint CellOrigin(int32_t index);

// The address grid cell `cell` shows, or nothing when the cell lies past the end of the data
// (short files leave cells without a byte). Inline, as every repaint asks it for each cell.
[[nodiscard]] inline std::optional<int32_t> GridCellAddress(int32_t viewAddress, int32_t dataSize, int32_t cell)
{
    const int64_t address = int64_t{viewAddress} + cell;
    if (address < 0 || address >= dataSize)
        return std::nullopt;
    return static_cast<int32_t>(address);
}

// The grid cell that shows the cursor, or nothing when the cursor is off the page.
[[nodiscard]] std::optional<int32_t> CursorCell(int32_t viewAddress, int32_t cursorAddress);

[[nodiscard]] int32_t ScrollMaximum(int32_t dataSize);

// The scroll event's rule: a position that would bring the page past the last full page stops at
// the last full page; then clamped into [minimum, maximum] as the scroll bar does.
[[nodiscard]] int32_t ThumbLimitedPosition(int32_t position, int32_t scrollMaximum);

// What Qt's scroll bar is given to draw the thumb. Qt's page step is both the thumb's length,
// page step / (range + page step) of the trough, and the trough's step; the bar takes the trough's
// step on itself. From a maximum M of 17 on, the range 0..M - 16 with a page of 17 gives a thumb
// 17 / (M + 1) of the trough long that reaches the trough's bottom at the thumb limit M - 16.
// Below that, where no full page fits the range, the bar keeps its range 0..M and a page of 16.
struct ScrollThumb {
    int32_t Maximum = 0;
    int32_t PageStep = 1;
};
[[nodiscard]] ScrollThumb ScrollThumbFor(int32_t scrollMaximum);

// Where the thumb stands for a scroll position: positions past the thumb limit, which only the
// keys reach, leave it at the bottom.
[[nodiscard]] int32_t ThumbPosition(int32_t position, int32_t scrollMaximum);


[[nodiscard]] int32_t AddressCommandDelta(AddressCommand command);

// The scroll position an address command sets. The view it leads to comes from that position,
// so the keys never move the view outside the data.
[[nodiscard]] int32_t AddressCommandPosition(int32_t viewAddress, AddressCommand command, int32_t scrollMaximum);

// A cursor off the page, as the grid will show it from the scroll position, moves the view so
// that the cursor's row becomes the top row.
[[nodiscard]] int32_t BringIntoView(int32_t viewAddress, int32_t cursorAddress);

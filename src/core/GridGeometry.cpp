// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "GridGeometry.h"

#include <algorithm>

namespace {

// Takes 64 bits because a view near the end of the largest file plus a page step passes 2^31 - 1.
[[nodiscard]] int32_t ClampedScrollPosition(int64_t viewAddress, int32_t scrollMaximum)
{
    return static_cast<int32_t>(std::clamp<int64_t>(viewAddress / RowBytes, ScrollMinimum, scrollMaximum));
}

[[nodiscard]] int32_t RowStart(int32_t address)
{
    return address / RowBytes * RowBytes;
}

} // namespace

int32_t ClampToRange(int32_t value, int32_t low, int32_t high)
{
    if (value < low)
        return low;
    if (value >= high)
        return high - 1;
    return value;
}

int32_t ClampedView(int32_t viewAddress, int32_t dataSize)
{
    int64_t view = viewAddress;
    if (view + PageBytes > dataSize)
        view = int64_t{dataSize} - PageBytes;
    return static_cast<int32_t>(std::max<int64_t>(view, 0));
}

int32_t SquareUnderPixel(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const int32_t column = ClampToRange(x, 0, width) / CellPixels;
    const int32_t row = ClampToRange(y, 0, height) / CellPixels;
    return row * CellsPerRow + column;
}

QPoint CellOrigin(int32_t index)
{
    return {(index % CellsPerRow) * CellPixels, (index / CellsPerRow) * CellPixels};
}

std::optional<int32_t> CursorCell(int32_t viewAddress, int32_t cursorAddress)
{
    const int64_t offset = int64_t{cursorAddress} - viewAddress;
    if (offset < 0 || offset >= PageBytes)
        return std::nullopt;
    return static_cast<int32_t>(offset);
}

int32_t ScrollMaximum(int32_t dataSize)
{
    return dataSize / RowBytes;
}

int32_t ThumbLimitedPosition(int32_t position, int32_t scrollMaximum)
{
    int64_t limited = std::clamp(position, ScrollMinimum, scrollMaximum);
    if (limited + ScrollPageSize - 1 >= scrollMaximum)
        limited = int64_t{scrollMaximum} - ScrollPageSize + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(limited, ScrollMinimum, scrollMaximum));
}

ScrollThumb ScrollThumbFor(int32_t scrollMaximum)
{
    if (scrollMaximum < ScrollPageSize)
        return {std::max(scrollMaximum, ScrollMinimum), ScrollLargeStep};
    return {scrollMaximum - (ScrollPageSize - 1), ScrollPageSize};
}

int32_t ThumbPosition(int32_t position, int32_t scrollMaximum)
{
    return std::clamp(position, ScrollMinimum, ScrollThumbFor(scrollMaximum).Maximum);
}

int32_t AddressCommandDelta(AddressCommand command)
{
    switch (command) {
    case AddressCommand::Up:
        return -RowBytes;
    case AddressCommand::Down:
        return RowBytes;
    case AddressCommand::PageUp:
        return -PageBytes;
    case AddressCommand::PageDown:
        break;
    }
    return PageBytes;
}

int32_t AddressCommandPosition(int32_t viewAddress, AddressCommand command, int32_t scrollMaximum)
{
    return ClampedScrollPosition(int64_t{viewAddress} + AddressCommandDelta(command), scrollMaximum);
}

int32_t BringIntoView(int32_t viewAddress, int32_t cursorAddress)
{
    // The scroll position counts whole rows, so the grid will show the view from the start of its
    // row. At the end of a file whose size is not a multiple of 16 the view is not on a row start,
    // and a cursor in the page's last bytes would drop off the grid unless it moves the view too.
    if (CursorCell(viewAddress, cursorAddress) && CursorCell(RowStart(viewAddress), cursorAddress))
        return viewAddress;
    return RowStart(cursorAddress);
}

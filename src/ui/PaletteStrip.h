// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <cstdint>
#include <functional>

class HexLabelSheet;
class ImageWidget;
struct PaletteTable;
class QObject;
class QRect;

// The 64 NES colours as four rows of sixteen 16 x 16 swatches, shared by the main window's
// palette strip and the search dialog's.
void PaintSwatches(ImageWidget& image, const PaletteTable& palette);

// Frames one swatch (0..63) or grid cell (0..255) in white and labels it with value.
void MarkSquare(ImageWidget& image, const HexLabelSheet& labels, int square, int value);

// Where the keyboard focus ring of a square (0..63 or 0..255) goes: one pixel inside its edge, so
// it leaves the white selection frame and the label whole.
[[nodiscard]] QRect KeyboardFocusRing(int square);

// Press, drag and release over a palette strip, the same in the main window and the search
// dialog. A press of the left button starts a drag, a press of another button or the release of
// any ends it, and the press and every movement while the drag lasts hand pick the swatch under
// the pointer, the nearest one when the pointer has left the strip. dragging is the window's flag;
// the window owns the connections, so disconnecting the strip from it ends them.
void FollowSwatchPicking(ImageWidget& strip, QObject& window, int32_t& dragging,
                         std::function<void(uint8_t swatch)> pick);

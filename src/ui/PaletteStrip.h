// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

class HexLabelSheet;
class ImageWidget;
struct PaletteTable;

// The 64 NES colours as four rows of sixteen 16 x 16 swatches, shared by the main window's
// palette strip and the search dialog's.
void PaintSwatches(ImageWidget& image, const PaletteTable& palette);

// Frames one swatch (0..63) or grid cell (0..255) in white and labels it with value.
void MarkSquare(ImageWidget& image, const HexLabelSheet& labels, int square, int value);

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "PaletteStrip.h"

#include "GridGeometry.h"
#include "HexLabelSheet.h"
#include "ImageWidget.h"

namespace {

constexpr Rgb SelectionFrame{255, 255, 255};

} // namespace

void PaintSwatches(ImageWidget& image, const PaletteTable& palette)
{
    image.FillSquares(std::span(palette.Entries).first(PaletteColours), CellPixels);
}

void MarkSquare(ImageWidget& image, const HexLabelSheet& labels, int square, int value)
{
    const QPoint origin = CellOrigin(square);
    image.FrameRect(QRect(origin, QSize(CellPixels, CellPixels)), SelectionFrame);
    image.DrawLabel(labels, origin.x() + LabelLeftInCell, origin.y() + LabelTopInCell, value);
}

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

QRect KeyboardFocusRing(int square)
{
    return QRect(CellOrigin(square), QSize(CellPixels, CellPixels)).adjusted(1, 1, -1, -1);
}

void FollowSwatchPicking(ImageWidget& strip, QObject& window, int32_t& dragging,
                         std::function<void(uint8_t swatch)> pick)
{
    const auto move = [&dragging, pick](Qt::KeyboardModifiers, int x, int y) {
        if (dragging == 1)
            pick(static_cast<uint8_t>(SwatchUnderPixel(x, y)));
    };
    QObject::connect(&strip, &ImageWidget::MouseDown, &window,
                     [&dragging, move](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
                         dragging = button == Qt::LeftButton ? 1 : 0;
                         move(modifiers, x, y);
                     });
    QObject::connect(&strip, &ImageWidget::MouseMove, &window, move);
    QObject::connect(&strip, &ImageWidget::MouseUp, &window, [&dragging] { dragging = 0; });
}

#include "PaletteStrip.h"

#include "GridGeometry.h"
#include "HexLabelSheet.h"
#include "ImageWidget.h"

namespace {

constexpr Rgb SelectionFrame{255, 255, 255};

} // namespace

void PaintSwatches(ImageWidget& image, const PaletteTable& palette)
{
    for (int index = 0; index < PaletteColours; ++index)
        image.FillRect(QRect(CellOrigin(index), QSize(CellPixels, CellPixels)), palette.Entry(index));
}

void MarkSquare(ImageWidget& image, const HexLabelSheet& labels, int square, int value)
{
    const QPoint origin = CellOrigin(square);
    image.FrameRect(QRect(origin, QSize(CellPixels, CellPixels)), SelectionFrame);
    image.DrawLabel(labels, origin.x() + LabelLeftInCell, origin.y() + LabelTopInCell, value);
}

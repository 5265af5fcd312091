// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "PaletteStrip.h"

#include "GridGeometry.h"
#include "SquareNames.h"
#include "StripKeys.h"

PaletteStrip::PaletteStrip(bool rowKeys, QWidget* parent) : ImageWidget(ImagePalWidth, ImagePalHeight, parent)
{
    m_keys = new StripKeys(*this, {PaletteColours, CellsPerRow, rowKeys, false});
    connect(m_keys, &StripKeys::Pressed, this, [this](int swatch) { emit ColourKeyed(static_cast<uint8_t>(swatch)); });
    connect(m_keys, &StripKeys::ColourTyped, this, &PaletteStrip::ColourKeyed);
}

void PaletteStrip::ShowColours(const PaletteTable& palette, const HexLabelSheet& labels, std::optional<uint8_t> marked)
{
    m_palette = palette;
    FillSquares(std::span(palette.Entries).first(PaletteColours), CellPixels);
    const auto swatch = SwatchOfByte(marked);
    if (swatch)
        MarkSquare(labels, *swatch, *swatch);
    SetFramedSquare(swatch);
    RepaintNow();
    emit FrameMoved();
}

int PaletteStrip::SquareCount() const
{
    return PaletteColours;
}

QString PaletteStrip::SquareName(int swatch) const
{
    return SwatchName(static_cast<uint8_t>(swatch), m_palette);
}

void PaletteStrip::SquarePointed(int swatch)
{
    emit ColourPicked(static_cast<uint8_t>(swatch));
}

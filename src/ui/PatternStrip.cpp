// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "PatternStrip.h"

#include "GridGeometry.h"
#include "HexLabelSheet.h"
#include "SquareNames.h"
#include "StripKeys.h"

namespace {

constexpr int SlotCount = static_cast<int>(PatternBytes{}.size());

} // namespace

PatternStrip::PatternStrip(QWidget* parent) : ImageWidget(ImageDatWidth, ImageDatHeight, parent)
{
    m_keys = new StripKeys(*this, {SlotCount, SlotCount, false, true});
    connect(m_keys, &StripKeys::Pressed, this, &PatternStrip::SlotChosen);
    connect(m_keys, &StripKeys::ColourTyped, this, &PatternStrip::ColourTyped);
}

void PatternStrip::ShowPattern(const PatternBytes& pattern, int slot, const PaletteTable& palette,
                               const HexLabelSheet& labels)
{
    m_pattern = pattern;
    m_palette = palette;
    for (int i = 0; i < SlotCount; ++i) {
        const uint8_t value = pattern[size_t(i)];
        FillRect(QRect(CellOrigin(i), QSize(CellPixels, CellPixels)), palette.Entry(value));
        if (i == slot)
            MarkSquare(labels, i, value);
        else
            DrawLabel(labels, i * CellPixels + LabelLeftInCell, LabelTopInCell, value);
    }
    SetFramedSquare(slot);
    m_keys->ShowFocus();
    RepaintNow();
    emit FrameMoved();
    emit SquareRenamed(slot);
}

int PatternStrip::SquareCount() const
{
    return SlotCount;
}

QString PatternStrip::SquareName(int slot) const
{
    return PatternSlotName(slot, SlotCount, m_pattern[size_t(slot)], m_palette);
}

void PatternStrip::SquarePointed(int slot)
{
    emit SlotChosen(slot);
}

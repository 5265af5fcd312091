// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "ImageWidget.h"
#include "PaletteTable.h"

#include <cstdint>
#include <optional>

class StripKeys;

// The 64 NES colours as four rows of sixteen swatches: the main window's palette strip and the
// search dialog's. It frames and labels the colour it is told to mark and keeps which one that is,
// whatever the document holds since. A press or a drag over it picks a colour, and so do its keys
// (StripKeys), which say so apart: a key chooses once, a drag passes over many.
class PaletteStrip final : public ImageWidget {
    Q_OBJECT
public:
    // rowKeys: Up and Down move its keyboard focus by rows, where they are not the window's commands.
    PaletteStrip(bool rowKeys, QWidget* parent);

    // Paints the colours; marked's swatch is framed and labelled when it is a colour (below 0x40).
    void ShowColours(const PaletteTable& palette, const HexLabelSheet& labels, std::optional<uint8_t> marked);

    [[nodiscard]] int SquareCount() const override;
    [[nodiscard]] QString SquareName(int swatch) const override;

signals:
    void ColourPicked(uint8_t colour);
    void ColourKeyed(uint8_t colour);

protected:
    void SquarePointed(int swatch) override;

private:
    StripKeys* m_keys = nullptr;
    // The colours the swatches were painted in, which they are named by.
    PaletteTable m_palette;
};

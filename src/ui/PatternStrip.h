// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "ImageWidget.h"
#include "PaletteTable.h"
#include "PatternSearch.h"

class StripKeys;

// The search pattern: its four colours, each labelled, the chosen slot framed. It keeps the pattern
// and the slot it painted. A press or a drag over it, or its keys (StripKeys), choose a slot; two
// digits typed there name a colour for the chosen one.
class PatternStrip final : public ImageWidget {
    Q_OBJECT
public:
    explicit PatternStrip(QWidget* parent);

    void ShowPattern(const PatternBytes& pattern, int slot, const PaletteTable& palette, const HexLabelSheet& labels);

    [[nodiscard]] int SquareCount() const override;
    [[nodiscard]] QString SquareName(int slot) const override;

signals:
    void SlotChosen(int slot);
    void ColourTyped(uint8_t colour);

protected:
    void SquarePointed(int slot) override;

private:
    PatternBytes m_pattern{};
    // The colours the slots were painted in, which they are named by.
    PaletteTable m_palette;
    StripKeys* m_keys = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PaletteStrip.h"
#include "PatternStrip.h"
#include "Unit2.h"

#include <QLineEdit>
#include <QTest>

// The search dialog's pattern as a user composes and reads it: a click on each slot, then on its
// colour, and on the slot to leave chosen last; read back from what the dialog shows.
inline void ComposePattern(TSearchDlg& dialog, const PatternBytes& pattern, int chosenSlot)
{
    for (int slot = 0; slot < int(pattern.size()); ++slot) {
        const int colour = pattern[size_t(slot)];
        QTest::mouseClick(dialog.ImageDat, Qt::LeftButton, {}, QPoint(slot * 16 + 8, 8));
        QTest::mouseClick(dialog.ImagePal, Qt::LeftButton, {}, QPoint(colour % 16 * 16 + 8, colour / 16 * 16 + 8));
    }
    QTest::mouseClick(dialog.ImageDat, Qt::LeftButton, {}, QPoint(chosenSlot * 16 + 8, 8));
}

inline PatternBytes ShownPattern(const TSearchDlg& dialog)
{
    PatternBytes pattern{};
    const QStringList bytes = dialog.EditDat->text().split(QLatin1Char(' '));
    for (int i = 0; i < int(pattern.size()) && i < bytes.size(); ++i)
        pattern[size_t(i)] = static_cast<uint8_t>(bytes[i].toUInt(nullptr, 16));
    return pattern;
}

inline int ShownSlot(const TSearchDlg& dialog)
{
    return dialog.ImageDat->FramedSquare().value_or(-1);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QAccessible>
#include <QString>

// The questions of the text interface about pieces of a text, answered by the pure functions of
// TextSpans from the one text the class states, PieceText(), so that every offset has an answer at
// once. Every text the program offers a screen reader asks it through this.
class TextPieceAnswers : public QAccessibleTextInterface {
public:
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const override;
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const override;
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const override;
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    // The text as the screen reader is to read it.
    [[nodiscard]] virtual QString PieceText() const = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "TextPieceAnswers.h"

#include <QAccessibleWidget>

class StatusPanel;

// A status panel as a screen reader sees it: a label whose text is its words, the accessible name.
// Newer screen readers read a status bar from the texts of its labels and pass over a label without
// one, and Qt's labels offer none; so the words are offered as the text too. Nothing in it can be
// selected or changed.
class StatusPanelAccessible final : public QAccessibleWidget, public TextPieceAnswers {
public:
    explicit StatusPanelAccessible(StatusPanel* panel);

    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    using QAccessibleWidget::text;

private:
    [[nodiscard]] QString PieceText() const override;
};

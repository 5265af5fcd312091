// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "TextPieceAnswers.h"

#include <QAccessibleWidget>

class QLineEdit;

// A one-line edit field as a screen reader sees it: its text, caret and selection, read and changed
// through the text interfaces. Every question about pieces of the text is answered by the pure
// functions of TextSpans, so no offset, the end of the text included, can keep the program busy.
//
// It stands in for Qt's own QAccessibleLineEdit, which has two faults a screen reader meets at
// once: textAtOffset() with QAccessible::WordBoundary at the end of the text (offset == length,
// where the caret sits after typing) never returns, in the generic boundary walk it inherits from
// QAccessibleTextInterface, so the whole program hangs; and attributes() answers the empty run
// [offset, offset), so a screen reader reading run by run drops the last character. Both seen with
// Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13); we know of no Qt bug report for either. When a Qt
// release answers both, this class and TextSpans can go.
// Changes a screen reader asks for go the way typing would: not into a read-only field, and only
// when the field's validator and length limit accept the result.
class LineEditAccessible final : public QAccessibleWidget,
                                 public TextPieceAnswers,
                                 public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* field);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    [[nodiscard]] QAccessible::State state() const override;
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

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    [[nodiscard]] QLineEdit* field() const;
    [[nodiscard]] bool selectionTold() const;
    // What the field shows a reader: its text, or nothing while it hides its text.
    [[nodiscard]] QString PieceText() const override;
    // The offset clamped into 0..length.
    [[nodiscard]] int bounded(int offset) const;
    // The left edge of the character at `offset`, in the field's coordinates.
    [[nodiscard]] int edgeAt(int offset) const;
    // Puts `text` in the field as typing it would, if typing could; false when the field refuses.
    bool editTo(const QString& text);
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "LineEditAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

LineEditAccessible::LineEditAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* LineEditAccessible::field() const
{
    return static_cast<QLineEdit*>(widget());
}

QString LineEditAccessible::PieceText() const
{
    return field()->echoMode() == QLineEdit::Normal ? field()->text() : QString();
}

int LineEditAccessible::bounded(int offset) const
{
    return std::clamp(offset, 0, characterCount());
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return PieceText();
    QString answer = QAccessibleWidget::text(t);
    if (t == QAccessible::Description && answer.isEmpty())
        answer = field()->placeholderText();
    return answer;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value)
        editTo(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = field()->isReadOnly();
    state.editable = !field()->isReadOnly();
    state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// A read-only field's selection is only the mark the focus leaves on it, selected as the focus
// arrives and dropped as it leaves, which a screen reader would report as news of its own ahead of
// the focus itself ("selected", "Text unselected"): so a screen reader finds none there.
bool LineEditAccessible::selectionTold() const
{
    return field()->hasSelectedText() && !field()->isReadOnly();
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !selectionTold())
        return;
    *startOffset = bounded(field()->selectionStart());
    *endOffset = bounded(field()->selectionEnd());
}

int LineEditAccessible::selectionCount() const
{
    return selectionTold() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int start = bounded(startOffset);
    field()->setSelection(start, bounded(endOffset) - start);
}

int LineEditAccessible::cursorPosition() const
{
    return bounded(field()->cursorPosition());
}

void LineEditAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(bounded(position));
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    const int start = bounded(startOffset);
    return PieceText().mid(start, std::max(0, bounded(endOffset) - start));
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(PieceText().size());
}

// Measured from the caret, whose place the field knows with its scrolling and margins.
int LineEditAccessible::edgeAt(int offset) const
{
    const QString shown = PieceText();
    const QFontMetrics metrics(field()->font());
    const int caret = bounded(field()->cursorPosition());
    const QRect caretRect = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return caretRect.center().x() + metrics.horizontalAdvance(shown.left(bounded(offset)))
           - metrics.horizontalAdvance(shown.left(caret));
}

QRect LineEditAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return {};
    const QRect caretRect = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int left = edgeAt(offset);
    const QRect local(left, caretRect.top(), std::max(1, edgeAt(offset + 1) - left), caretRect.height());
    return local.translated(field()->mapToGlobal(QPoint(0, 0)));
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = field()->mapFromGlobal(point);
    if (!field()->rect().contains(local))
        return -1;
    return bounded(field()->cursorPositionAt(local));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    field()->setCursorPosition(bounded(endIndex));
    field()->setCursorPosition(bounded(startIndex));
}

bool LineEditAccessible::editTo(const QString& text)
{
    QLineEdit* edit = field();
    if (edit->isReadOnly() || text.size() > edit->maxLength())
        return false;
    if (const QValidator* validator = edit->validator()) {
        QString candidate = text;
        int position = 0;
        if (validator->validate(candidate, position) == QValidator::Invalid)
            return false;
    }
    edit->setText(text);
    return true;
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (field()->echoMode() != QLineEdit::Normal)
        return;
    const int start = bounded(startOffset);
    const int end = std::max(start, bounded(endOffset));
    if (editTo(field()->text().replace(start, end - start, text)))
        field()->setCursorPosition(start + static_cast<int>(text.size()));
}

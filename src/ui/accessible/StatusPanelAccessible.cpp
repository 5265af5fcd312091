// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "StatusPanelAccessible.h"

#include "StatusPanel.h"

#include <algorithm>

StatusPanelAccessible::StatusPanelAccessible(StatusPanel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

QString StatusPanelAccessible::PieceText() const
{
    return isValid() ? text(QAccessible::Name) : QString();
}

void* StatusPanelAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void StatusPanelAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

int StatusPanelAccessible::selectionCount() const
{
    return 0;
}

void StatusPanelAccessible::addSelection(int, int) {}

void StatusPanelAccessible::removeSelection(int) {}

void StatusPanelAccessible::setSelection(int, int, int) {}

int StatusPanelAccessible::cursorPosition() const
{
    return 0;
}

void StatusPanelAccessible::setCursorPosition(int) {}

QString StatusPanelAccessible::text(int startOffset, int endOffset) const
{
    const QString all = PieceText();
    const int length = static_cast<int>(all.size());
    const int start = std::clamp(startOffset, 0, length);
    const int end = endOffset < 0 ? length : std::clamp(endOffset, start, length);
    return all.mid(start, end - start);
}

int StatusPanelAccessible::characterCount() const
{
    return static_cast<int>(PieceText().size());
}

// The words are not the characters drawn, so none of them has a place on screen.
QRect StatusPanelAccessible::characterRect(int) const
{
    return {};
}

int StatusPanelAccessible::offsetAtPoint(const QPoint&) const
{
    return -1;
}

void StatusPanelAccessible::scrollToSubstring(int, int) {}


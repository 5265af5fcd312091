// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "KeyboardFocusButton.h"

#include <QPainter>

KeyboardFocusButton::KeyboardFocusButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void KeyboardFocusButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    // Qt sets the window's flag once the focus moved by Tab or a shortcut, as its styles do for
    // their own focus frames.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// A mouse event straight to a widget, with exactly the buttons given as held; nothing else is
// tracked, so presses and releases may come in any order.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// The middle of square `index` of a strip of 16 x 16 squares laid out sixteen to a row.
inline QPoint SquareCentre(int index)
{
    return {index % 16 * 16 + 8, index / 16 * 16 + 8};
}

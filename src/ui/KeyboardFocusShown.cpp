// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "KeyboardFocusShown.h"

#include <QFocusEvent>
#include <QWidget>

KeyboardFocusShown::KeyboardFocusShown(QWidget& control) : QObject(&control), m_control(control)
{
    control.installEventFilter(this);
}

bool KeyboardFocusShown::Visible() const
{
    return m_used && m_control.hasFocus();
}

bool KeyboardFocusShown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_control)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            m_used = true;
        emit Changed();
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_used = false;
        emit Changed();
        break;
    }
    case QEvent::MouseButtonPress:
        SetUsed(false);
        break;
    default:
        break;
    }
    return false;
}

void KeyboardFocusShown::KeyUsed()
{
    SetUsed(true);
}

void KeyboardFocusShown::SetUsed(bool used)
{
    if (used == m_used)
        return;
    m_used = used;
    emit Changed();
}

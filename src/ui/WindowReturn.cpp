// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "WindowReturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

#include <algorithm>

void WindowReturn::Watch()
{
    static QPointer<WindowReturn> watching;
    if (!watching && qApp)
        watching = new WindowReturn(*qApp);
}

WindowReturn::WindowReturn(QObject& application) : QObject(&application)
{
    application.installEventFilter(this);
}

bool WindowReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    std::erase_if(m_opened, [](const Opened& opened) { return !opened.Dialog; });
    if (event->type() == QEvent::Show) {
        QWidget* active = QApplication::activeWindow();
        if (active && active != dialog)
            m_opened.push_back({dialog, active});
    } else {
        ClosePopupsOf(*dialog);
        ReturnFrom(*dialog);
    }
    return false;
}

// While a popup is open, Qt's widgets take no window for the active one: an activation that comes
// meanwhile is lost. A modal dialog's popups are its own (the completions of a typed file name, say)
// and may outlive it by a moment, while the desktop already hands the focus back to the window
// below, which would then have the keys but stay inactive for Qt, and so for a screen reader.
void WindowReturn::ClosePopupsOf(QDialog& dialog)
{
    if (!dialog.isModal())
        return;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->hide();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
}

// A moment later: the dialog's own hiding may still hand the activation on, and a dialog that
// opens straight after this one keeps it.
void WindowReturn::ReturnFrom(QDialog& dialog)
{
    const auto found =
        std::find_if(m_opened.begin(), m_opened.end(), [&dialog](const Opened& opened) { return opened.Dialog == &dialog; });
    if (found == m_opened.end())
        return;
    const QPointer<QWidget> returnTo = found->ReturnTo;
    m_opened.erase(found);
    QMetaObject::invokeMethod(
        this,
        [returnTo] {
            // Asked even where the toolkit already counts the window active: the desktop may not.
            if (!returnTo || !returnTo->isVisible())
                return;
            const QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != returnTo)
                return;
            returnTo->activateWindow();
        },
        Qt::QueuedConnection);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QDialog;
class QWidget;

// When a dialog closes, the window that was active when it opened is made active again, with the
// focus where it was. The desktop usually does this itself, but not always: after a file dialog
// some window managers leave no window active, and then keys still reach the program while a
// screen reader, which follows the active window, says nothing at all. Every dialog of the
// program, the toolkit's file dialogs and message boxes included, returns the same way.
class WindowReturn final : public QObject {
public:
    // One for the application, made on first call.
    static void Watch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Opened {
        QPointer<QDialog> Dialog;
        QPointer<QWidget> ReturnTo;
    };

    explicit WindowReturn(QObject& application);
    static void ClosePopupsOf(QDialog& dialog);
    void ReturnFrom(QDialog& dialog);

    std::vector<Opened> m_opened;
};

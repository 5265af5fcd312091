// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "TApplication.h"

#include "AccessibleFactory.h"
#include "Desktop.h"
#include "StartupRules.h"

#include <QAccessible>
#include <QWidget>

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    QAccessible::installFactory(AccessibleFor);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("An unknown error occurred"));
    }
    return false;
}

void TApplication::ReportError(const QString& message)
{
    if (m_reporter)
        m_reporter->ShowError(activeWindow(), ErrorBoxText(message));
}

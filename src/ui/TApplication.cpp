// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "TApplication.h"

#include "Desktop.h"
#include "StartupRules.h"
// The one file outside the accessible side that knows it: it installs it.
#include "accessible/AccessibleFactory.h"

#include <QWidget>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallAccessibility();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (m_reporter)
            m_reporter->ShowError(activeWindow(), HandlerErrorText(std::current_exception()));
    }
    return false;
}

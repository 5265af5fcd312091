// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "WindowTeardown.h"

#include <QObject>

void TearDownWindow(QObject& window, std::initializer_list<QObject*> callers, std::initializer_list<QObject*> parts)
{
    for (QObject* caller : callers) {
        caller->removeEventFilter(&window);
        caller->disconnect(&window);
    }
    for (QObject* part : parts)
        delete part;
}

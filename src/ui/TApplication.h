// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QApplication>

class Desktop;

// Reports anything a handler throws in the error box and lets the program carry on, so that no
// exception ever crosses the event loop.
class TApplication final : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    void SetErrorReporter(Desktop* desktop) { m_reporter = desktop; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Desktop* m_reporter = nullptr;
};

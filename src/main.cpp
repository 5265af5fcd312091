// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "QtDesktop.h"
#include "StartupRules.h"
#include "TApplication.h"
#include "Unit1.h"

#include <csignal>
#include <exception>

int main(int argc, char* argv[])
{
    // Under a file size limit the kernel ends a process whose write passes it, edits and all;
    // ignored, the write fails instead and the save reports it like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    TApplication application(argc, argv);
    QtDesktop desktop(InitialApplicationTitle(QApplication::applicationFilePath()));
    application.SetErrorReporter(&desktop);
    application.setWindowIcon(QIcon(QStringLiteral(":/tintwright.xpm")));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    try {
        TForm1 form(desktop, QApplication::applicationFilePath(), arguments);
        form.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        desktop.ShowError(nullptr, ErrorBoxText(QString::fromLocal8Bit(error.what())));
        return 1;
    }
}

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
    // The cells and their labels are pixel art: at a fractional scale such as 150 % their pixels
    // would come out one and two screen pixels wide. Rounding the desktop's scale to a whole
    // factor keeps every pixel the same size; QT_SCALE_FACTOR still multiplies it as given, and
    // QT_SCALE_FACTOR_ROUNDING_POLICY, when set, takes precedence over this.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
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

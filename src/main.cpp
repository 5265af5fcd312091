// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ProgramIcon.h"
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
    const QByteArray executablePath = RunningExecutablePath();
    QtDesktop desktop(InitialApplicationTitle(executablePath));
    application.SetErrorReporter(&desktop);
    application.setWindowIcon(ProgramIcon());

    // QApplication has taken its own options out of argv. The rest are passed on as the bytes they
    // are: QApplication::arguments() would turn a name that is not UTF-8 into another name.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    try {
        TForm1 form(desktop, executablePath, arguments);
        form.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        desktop.ShowError(nullptr, ErrorBoxText(QString::fromLocal8Bit(error.what())));
        return 1;
    }
}

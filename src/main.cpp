// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileWorkRunner.h"
#include "ProgramIcon.h"
#include "QtDesktop.h"
#include "RunningExecutable.h"
#include "ScaleRounding.h"
#include "StartupRules.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

QList<QByteArray> ArgumentsAfterProgramName(int argc, char* argv[])
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return arguments;
}

QList<QByteArray> FileNamesIn(const QList<QByteArray>& folders)
{
    QList<QByteArray> names;
    for (const QByteArray& folder : folders) {
        for (const QString& name : QDir(QFile::decodeName(folder)).entryList(QDir::Files))
            names << QFile::encodeName(name);
    }
    return names;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Under a file size limit the kernel ends a process whose write passes it, edits and all;
    // ignored, the write fails instead and the save reports it like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // A parent that ignores SIGCHLD passes that on, and the system would then reap the helpers
    // Help › Update starts before their exit status could be read: every Update would fail.
    std::signal(SIGCHLD, SIG_DFL);
    const WindowingEnvironment windowing{ArgumentsAfterProgramName(argc, argv),
                                         qgetenv("QT_QPA_PLATFORM"),
                                         qEnvironmentVariableIsSet("WAYLAND_DISPLAY"),
                                         qgetenv("XDG_SESSION_TYPE"),
                                         qgetenv("QT_PLUGIN_PATH"),
                                         qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"),
                                         QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath))};
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        ScaleFactorRounding(windowing, FileNamesIn(PlatformPluginFolders(windowing))));
    TApplication application(argc, argv);
    const QByteArray executablePath = RunningExecutablePath();
    QtDesktop desktop(InitialApplicationTitle(executablePath));
    application.SetErrorReporter(&desktop);
    application.setWindowIcon(ProgramIcon());
    // The desktop entry's name: on Wayland it is the window's app id, by which a dock finds the
    // entry's name and icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tintwright"));

    // QApplication has taken its own options out of argv. The rest are passed on as the bytes they
    // are: QApplication::arguments() would turn a name that is not UTF-8 into another name.
    try {
        int exitCode = 0;
        {
            TForm1 form(desktop, executablePath, ArgumentsAfterProgramName(argc, argv));
            form.show();
            exitCode = QApplication::exec();
        }
        // A cancelled save still held by a stalled folder may wake at any moment and must not find
        // the program's global objects torn down; nor may anything wait for it at exit.
        if (FileJobsLeftRunning()) {
            std::fflush(nullptr);
            std::_Exit(exitCode);
        }
        return exitCode;
    } catch (...) {
        desktop.ShowError(nullptr, HandlerErrorText(std::current_exception()));
        return 1;
    }
}

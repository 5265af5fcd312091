// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ExternalOpener.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// The helper starts as it would from a desktop launcher: no input, default signal handling (this
// program ignores some signals, which a new program would otherwise inherit) and, through setsid,
// no controlling terminal, so neither a Ctrl+C in our terminal nor its closing reaches a browser
// left running.
pid_t Spawn(const QString& path, const QString& program, const QStringList& arguments)
{
    std::vector<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&attributes, &signalSet);
    sigfillset(&signalSet);
    posix_spawnattr_setsigdefault(&attributes, &signalSet);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const QByteArray encodedPath = QFile::encodeName(path);
    if (posix_spawn(&pid, encodedPath.constData(), &actions, &attributes, argv.data(), environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

void ExternalOpener::Run(const QString& program, const QStringList& arguments, std::chrono::milliseconds grace,
                         std::function<void(bool worked)> done)
{
    // The application owns it, so it outlives whoever asked and stays until the helper is reaped.
    auto* opener = new ExternalOpener(std::move(done), QCoreApplication::instance());
    if (!opener->Start(program, arguments)) {
        QTimer::singleShot(0, opener, [opener] {
            opener->Report(false);
            opener->deleteLater();
        });
        return;
    }
    opener->m_grace.start(grace);
}

ExternalOpener::ExternalOpener(std::function<void(bool worked)> done, QObject* parent)
    : QObject(parent), m_done(std::move(done))
{
    m_grace.setSingleShot(true);
    connect(&m_grace, &QTimer::timeout, this, [this] { Report(true); });
}

// A helper still running when the program ends is left to run; the system reaps it later.
ExternalOpener::~ExternalOpener()
{
    if (m_endNotifier)
        m_endNotifier->setEnabled(false);
    if (m_pidDescriptor >= 0)
        ::close(m_pidDescriptor);
}

bool ExternalOpener::Start(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    m_pid = Spawn(path, program, arguments);
    if (m_pid < 0)
        return false;
    // Waiting for the helper must not block the window, so its end is watched through a descriptor
    // that becomes readable when it exits.
    m_pidDescriptor = int(::syscall(SYS_pidfd_open, m_pid, 0));
    if (m_pidDescriptor < 0) {
        // Only kernels before 5.3 lack it; a helper whose outcome cannot be known counts as failed.
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return false;
    }
    m_endNotifier = new QSocketNotifier(m_pidDescriptor, QSocketNotifier::Read, this);
    connect(m_endNotifier, &QSocketNotifier::activated, this, &ExternalOpener::Ended);
    return true;
}

void ExternalOpener::Ended()
{
    m_endNotifier->setEnabled(false);
    siginfo_t info{};
    int waited = 0;
    do
        waited = ::waitid(P_PID, id_t(m_pid), &info, WEXITED);
    while (waited < 0 && errno == EINTR);
    m_pid = -1;
    Report(waited == 0 && info.si_code == CLD_EXITED && info.si_status == 0);
    deleteLater();
}

void ExternalOpener::Report(bool worked)
{
    m_grace.stop();
    if (!m_done)
        return;
    const auto done = std::exchange(m_done, nullptr);
    done(worked);
}

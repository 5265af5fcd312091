// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "HelperProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Owns what posix_spawn is told, so every way out of a start frees it.
struct SpawnSettings {
    SpawnSettings()
    {
        posix_spawn_file_actions_init(&Actions);
        posix_spawnattr_init(&Attributes);
    }
    ~SpawnSettings()
    {
        posix_spawnattr_destroy(&Attributes);
        posix_spawn_file_actions_destroy(&Actions);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attributes;
};

} // namespace

// Signal handling is reset because this program ignores some signals, which a new program would
// otherwise inherit. Descriptors are closed from 3 up because the libraries in this process open
// some without close-on-exec, and a browser left running would hold them for as long as it runs.
// setsid keeps a Ctrl+C in our terminal, or its closing, from reaching a browser left running.
HelperProcess StartHelperProcess(const QByteArray& path, const QList<QByteArray>& arguments)
{
    std::vector<QByteArray> owned(arguments.cbegin(), arguments.cend());
    std::vector<char*> argv;
    for (QByteArray& argument : owned)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    SpawnSettings settings;
    // The others are closed first, so the helper's input can be opened even by a process that
    // has used up its descriptors.
    if (posix_spawn_file_actions_addclosefrom_np(&settings.Actions, STDERR_FILENO + 1) != 0
        || posix_spawn_file_actions_addopen(&settings.Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0)
        return {};
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&settings.Attributes, &signalSet);
    sigfillset(&signalSet);
    posix_spawnattr_setsigdefault(&settings.Attributes, &signalSet);
    posix_spawnattr_setflags(&settings.Attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    HelperProcess process;
    if (posix_spawn(&process.Pid, path.constData(), &settings.Actions, &settings.Attributes, argv.data(), environ) != 0)
        return {};
    // The system call is made directly because Debian 12's glibc declares its wrapper without C
    // linkage.
    process.Descriptor = FileDescriptor(int(::syscall(SYS_pidfd_open, process.Pid, 0)));
    return process;
}

namespace {

// Whether a wait for the helper found it ended, and how.
std::optional<bool> Wait(const HelperProcess& process, int options)
{
    siginfo_t info{};
    int waited = 0;
    do {
        waited = process.Descriptor.IsOpen() ? ::waitid(P_PIDFD, id_t(process.Descriptor.get()), &info, WEXITED | options)
                                             : ::waitid(P_PID, id_t(process.Pid), &info, WEXITED | options);
    } while (waited < 0 && errno == EINTR);
    if (waited == 0 && info.si_pid == 0)
        return std::nullopt;
    return waited == 0 && info.si_code == CLD_EXITED && info.si_status == 0;
}

} // namespace

bool ReapHelperProcess(const HelperProcess& process)
{
    return process.Started() && Wait(process, 0).value_or(false);
}

std::optional<bool> ReapHelperProcessIfEnded(const HelperProcess& process)
{
    if (!process.Started())
        return false;
    return Wait(process, WNOHANG);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QFile>

#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Some cases must run where they cannot harm the test: under a limit on memory, or as another
// user. A child process does the work and sends back a short report through a pipe.

// The address space the process has mapped, in bytes.
inline qint64 UsedAddressSpace()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    return status.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// Limits the calling process's address space to what it uses now and spare bytes more; for a
// child, since the limit cannot be raised again.
inline void LimitAddressSpace(qint64 spare)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(UsedAddressSpace() + spare);
    ::setrlimit(RLIMIT_AS, &limit);
}

// Runs work in a child process and returns what it reported; nothing when the child could not
// be started or did not end well (work may end it with _exit(2) when it cannot set itself up).
template <typename Work>
std::optional<QByteArray> ReportFromChild(Work work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray report = work();
        ::_exit(::write(channel[1], report.constData(), size_t(report.size())) == report.size() ? 0 : 1);
    }
    ::close(channel[1]);
    QFile reportFile;
    if (child < 0 || !reportFile.open(channel[0], QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        ::close(channel[0]);
        return std::nullopt;
    }
    const QByteArray report = reportFile.readAll();
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return report;
}

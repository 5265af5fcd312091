// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Faults the system gives only when a disk or a network file system is failing: a sync that
// reports lost writes, a write refused part-way through a file, a lock the file system cannot
// give (NFS without its lock service), a link or rename refused, and a close that reports a
// write lost on the way (NFS does so). The functions below take the place of the C library's in
// the whole test program, so only one source file of a test may include this header. Unarmed,
// they do what the system calls do.
namespace SystemCallFaults {
// The number of the next call that fails (1 is the next), or 0, and the error it fails with; a
// lasting fault fails every call after that one too, as a disk that has gone bad does.
struct Fault {
    int Countdown = 0;
    int Error = 0;
    bool Lasting = false;
    bool Fired = false;
};
inline Fault FailingSync;
inline Fault FailingWrite;
inline Fault FailingLock;
inline Fault FailingLink;
inline Fault FailingRename;
// Counts only the closes of a file something was written to, since the program's other closes
// are not the test's business.
inline Fault FailingClose;
inline std::vector<std::pair<dev_t, ino_t>> WrittenFiles;
// Runs before every write, as another program changing the file at that moment would.
inline std::function<void(int fd)> BeforeWrite;

inline bool Due(Fault& fault)
{
    if (!(fault.Fired && fault.Lasting) && (fault.Countdown <= 0 || --fault.Countdown != 0))
        return false;
    fault.Fired = true;
    errno = fault.Error;
    return true;
}

inline std::pair<dev_t, ino_t> FileOf(int fd)
{
    struct stat info {};
    ::fstat(fd, &info);
    return {info.st_dev, info.st_ino};
}

// Disarms all of them when a test ends, whether its fault came due or not.
struct Disarm {
    Disarm() = default;
    Disarm(const Disarm&) = delete;
    Disarm& operator=(const Disarm&) = delete;
    ~Disarm()
    {
        FailingSync = FailingWrite = FailingLock = FailingLink = FailingRename = FailingClose = {};
        WrittenFiles.clear();
        BeforeWrite = nullptr;
    }
};

inline bool AllDue()
{
    return FailingSync.Countdown + FailingWrite.Countdown + FailingLock.Countdown + FailingLink.Countdown
         + FailingRename.Countdown + FailingClose.Countdown
        == 0;
}
} // namespace SystemCallFaults

extern "C" int fsync(int fd)
{
    if (SystemCallFaults::Due(SystemCallFaults::FailingSync))
        return -1;
    return int(::syscall(SYS_fsync, fd));
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    if (SystemCallFaults::Due(SystemCallFaults::FailingWrite))
        return -1;
    if (SystemCallFaults::BeforeWrite)
        SystemCallFaults::BeforeWrite(fd);
    if (SystemCallFaults::FailingClose.Countdown > 0)
        SystemCallFaults::WrittenFiles.push_back(SystemCallFaults::FileOf(fd));
    return ::syscall(SYS_pwrite64, fd, data, size, offset);
}

extern "C" int flock(int fd, int operation)
{
    if (SystemCallFaults::Due(SystemCallFaults::FailingLock))
        return -1;
    return int(::syscall(SYS_flock, fd, operation));
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    if (SystemCallFaults::Due(SystemCallFaults::FailingLink))
        return -1;
    return int(::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    if (SystemCallFaults::Due(SystemCallFaults::FailingRename))
        return -1;
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    if (SystemCallFaults::Due(SystemCallFaults::FailingRename))
        return -1;
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

extern "C" int close(int fd)
{
    const auto& written = SystemCallFaults::WrittenFiles;
    const bool wasWritten = SystemCallFaults::FailingClose.Countdown > 0
                         && std::find(written.cbegin(), written.cend(), SystemCallFaults::FileOf(fd)) != written.cend();
    const int closed = int(::syscall(SYS_close, fd));
    if (closed == 0 && wasWritten && SystemCallFaults::Due(SystemCallFaults::FailingClose))
        return -1;
    return closed;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

// Faults the disk gives only when it is failing: a sync that reports lost writes (EIO) and a write
// refused part-way through a file (ENOSPC on a file system that needs new room to overwrite).
// The functions below take the place of the C library's fsync and pwrite in the whole test
// program, so only one source file of a test may include this header. Unarmed, they do what the
// system calls do.
namespace SystemCallFaults {
// The number of the next fsync call that fails (1 is the next), or 0.
inline int FailingSync = 0;
// The number of the next pwrite call that fails, or 0.
inline int FailingWrite = 0;

inline bool Due(int& countdown)
{
    return countdown > 0 && --countdown == 0;
}

// Disarms both when a test ends, whether its fault came due or not.
struct Disarm {
    Disarm() = default;
    Disarm(const Disarm&) = delete;
    Disarm& operator=(const Disarm&) = delete;
    ~Disarm() { FailingSync = FailingWrite = 0; }
};
} // namespace SystemCallFaults

extern "C" int fsync(int fd)
{
    if (SystemCallFaults::Due(SystemCallFaults::FailingSync)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    if (SystemCallFaults::Due(SystemCallFaults::FailingWrite)) {
        errno = ENOSPC;
        return -1;
    }
    return ::syscall(SYS_pwrite64, fd, data, size, offset);
}

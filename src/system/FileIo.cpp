// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

qsizetype ReadAll(int fd, char* data, qsizetype size, off_t offset)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, data + done, size_t(size - done), offset + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool WriteAll(int fd, const char* data, qsizetype size, off_t offset)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t written = ::pwrite(fd, data + done, size_t(size - done), offset + off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

bool SyncFile(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

bool CloseChecked(int fd)
{
    const int duplicate = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (duplicate < 0)
        return false;
    // Linux closes the descriptor even when the close is interrupted.
    return ::close(duplicate) == 0 || errno == EINTR;
}

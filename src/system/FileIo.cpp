// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileIo.h"

#include "FileWork.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Small enough that a cancel is taken up within a fraction of a second on a slow network folder,
// large enough that the system calls cost nothing beside the bytes.
constexpr qsizetype PieceBytes = 4 * 1024 * 1024;

// How much to move next, or nothing, with errno ECANCELED, once the work is cancelled.
qsizetype NextPiece(qsizetype left, FileWork* work)
{
    if (!work)
        return left;
    if (work->Cancelled()) {
        errno = ECANCELED;
        return 0;
    }
    return std::min(left, PieceBytes);
}

} // namespace

qsizetype ReadAll(int fd, char* data, qsizetype size, off_t offset, FileWork* work)
{
    qsizetype done = 0;
    while (done < size) {
        const qsizetype piece = NextPiece(size - done, work);
        if (piece == 0)
            return -1;
        const ssize_t got = ::pread(fd, data + done, size_t(piece), offset + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
        if (work)
            work->Advance(got);
    }
    return done;
}

bool WriteAll(int fd, const char* data, qsizetype size, off_t offset, FileWork* work)
{
    qsizetype done = 0;
    while (done < size) {
        const qsizetype piece = NextPiece(size - done, work);
        if (piece == 0)
            return false;
        const ssize_t written = ::pwrite(fd, data + done, size_t(piece), offset + off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        done += written;
        if (work)
            work->Advance(written);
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

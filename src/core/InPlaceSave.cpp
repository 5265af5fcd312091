// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "InPlaceSave.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RomWriteResult Failure(int error)
{
    return {false, qt_error_string(error)};
}

bool WriteAllAt(int fd, const char* data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t written = ::pwrite(fd, data + done, size_t(size - done), off_t(done));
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

bool ReadAllAt(int fd, char* data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, data + done, size_t(size - done), off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            errno = EIO;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

// Puts back what a failed write overwrote. Should that fail too, the disk itself is failing and
// the caller has nothing more to try, so it reports the first failure either way.
bool Restore(int fd, const QByteArray& overwritten, off_t size)
{
    return WriteAllAt(fd, overwritten.constData(), overwritten.size()) && ::ftruncate(fd, size) == 0;
}

} // namespace

bool OnlyWritableInPlace(const QString& path)
{
    const QFileInfo target(path);
    if (!target.isFile())
        return false;
    // Saving follows a symbolic link, and the temporary file would go beside the file it names.
    const QByteArray folder = QFile::encodeName(QFileInfo(target.canonicalFilePath()).absolutePath());
    return ::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

RomWriteResult WriteOverFile(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Failure(errno);
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Failure(errno);
    if (!S_ISREG(info.st_mode))
        return {false, QStringLiteral("It is not a regular file.")};

    const off_t oldSize = info.st_size;
    const off_t newSize = bytes.size();
    QByteArray overwritten(qsizetype(std::min(oldSize, newSize)), Qt::Uninitialized);
    if (!ReadAllAt(fd, overwritten.data(), overwritten.size()))
        return Failure(errno);
    if (newSize > oldSize) {
        if (const int error = ::posix_fallocate(fd, oldSize, newSize - oldSize); error != 0) {
            Restore(fd, {}, oldSize);
            return Failure(error);
        }
    }
    if (!WriteAllAt(fd, bytes.constData(), bytes.size()) || ::ftruncate(fd, newSize) != 0) {
        const int error = errno;
        Restore(fd, overwritten, oldSize);
        return Failure(error);
    }
    // As for a temporary file, the content should be on the disk before the save counts as done;
    // a file system that cannot sync has nothing better to offer.
    ::fsync(fd);
    return {true, {}};
}

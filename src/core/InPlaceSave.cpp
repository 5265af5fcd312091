// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "InPlaceSave.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Compared a block at a time, so the comparison needs no second copy of a large file.
constexpr qsizetype CompareBlockBytes = 64 * 1024;

RomWriteResult Failure(int error)
{
    return {false, qt_error_string(error), false};
}

bool ReadAllAt(int fd, char* data, qsizetype size, off_t offset)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, data + done, size_t(size - done), offset + off_t(done));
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

struct Overwritten {
    off_t Offset = 0;
    QByteArray Bytes;
};

// Puts back what a failed save overwrote. Should that fail too, the disk itself is failing and
// there is nothing more to try, so the first failure is what gets reported either way.
void Restore(int fd, const QList<Overwritten>& journal, off_t size)
{
    for (auto entry = journal.crbegin(); entry != journal.crend(); ++entry)
        WriteAllAt(fd, entry->Bytes.constData(), entry->Bytes.size(), entry->Offset);
    [[maybe_unused]] const int truncated = ::ftruncate(fd, size);
}

// Writes the runs of bytes in [offset, offset + size) where the disk holds something else,
// noting what each run overwrote.
bool WriteDifferences(int fd, const char* wanted, const char* onDisk, qsizetype size, off_t offset,
                      QList<Overwritten>& journal)
{
    qsizetype i = 0;
    while (i < size) {
        if (wanted[i] == onDisk[i]) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < size && wanted[i] != onDisk[i])
            ++i;
        journal.append({offset + off_t(start), QByteArray(onDisk + start, i - start)});
        if (!WriteAllAt(fd, wanted + start, i - start, offset + off_t(start)))
            return false;
    }
    return true;
}

} // namespace

bool WriteAllAt(int fd, const char* data, qsizetype size, off_t offset)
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

RomWriteResult WriteChangedBytes(int fd, const QByteArray& bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Failure(errno);
    if (!S_ISREG(info.st_mode))
        return {false, QStringLiteral("It is not a regular file."), false};

    const off_t oldSize = info.st_size;
    const off_t newSize = bytes.size();
    // Bytes past the old end come first: undoing them needs no room on the disk, only a cut.
    if (newSize > oldSize && !WriteAllAt(fd, bytes.constData() + oldSize, qsizetype(newSize - oldSize), oldSize)) {
        const int error = errno;
        Restore(fd, {}, oldSize);
        return Failure(error);
    }
    QList<Overwritten> journal;
    QByteArray block(std::min<qsizetype>(CompareBlockBytes, qsizetype(std::min(oldSize, newSize))), Qt::Uninitialized);
    const qsizetype common = qsizetype(std::min(oldSize, newSize));
    for (qsizetype offset = 0; offset < common; offset += CompareBlockBytes) {
        const qsizetype size = std::min(CompareBlockBytes, common - offset);
        if (!ReadAllAt(fd, block.data(), size, off_t(offset))
            || !WriteDifferences(fd, bytes.constData() + offset, block.constData(), size, off_t(offset), journal)) {
            const int error = errno;
            Restore(fd, journal, oldSize);
            return Failure(error);
        }
    }
    if (newSize < oldSize && ::ftruncate(fd, newSize) != 0) {
        const int error = errno;
        Restore(fd, journal, oldSize);
        return Failure(error);
    }
    // The save counts as done once the bytes are on the disk. A file system that cannot sync
    // (EINVAL) has nothing better to offer; any other failure may have lost the bytes.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return Failure(errno);
    return {true, {}, false};
}

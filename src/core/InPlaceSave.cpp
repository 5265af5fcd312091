// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "InPlaceSave.h"

#include "FileIo.h"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The file is read a block at a time, so the comparison needs no second copy of a large file;
// what changes is set aside a page at a time.
constexpr qsizetype ReadBlockBytes = 64 * 1024;
constexpr qsizetype PageBytes = 4096;

QString SystemReason(int error)
{
    return qt_error_string(error);
}

// The old bytes of every page the save changes, in the order they were overwritten.
struct Journal {
    QByteArray Saved;
    std::vector<off_t> Offsets;
    qsizetype Capacity = 0;
};

// A page's bytes, run by run where they differ from the document; either way round, the runs
// are exactly the bytes a save of one over the other writes.
template <typename Write>
bool ForEachDifferingRun(const char* wanted, const char* other, qsizetype size, Write write)
{
    qsizetype i = 0;
    while (i < size) {
        if (wanted[i] == other[i]) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < size && wanted[i] != other[i])
            ++i;
        if (!write(start, i - start))
            return false;
    }
    return true;
}

class InPlaceWriter {
public:
    InPlaceWriter(int fd, const QByteArray& bytes, off_t oldSize)
        : m_fd(fd), m_bytes(bytes), m_oldSize(oldSize), m_common(qsizetype(std::min<off_t>(oldSize, bytes.size())))
    {
    }

    std::optional<QString> Run()
    {
        if (const auto failure = SetAsideMemory())
            return failure;
        const off_t newSize = m_bytes.size();
        if (newSize > m_oldSize && !WriteTail())
            return Undo(errno);
        for (qsizetype offset = 0; offset < m_common; offset += ReadBlockBytes) {
            if (const auto failure = WriteChangesInBlock(offset))
                return Undo(*failure);
        }
        if (newSize < m_oldSize && !CutTail())
            return Undo(errno);
        // A file system that cannot sync (EINVAL) has nothing better to offer; any other failure
        // may have lost the bytes.
        if (::fsync(m_fd) != 0 && errno != EINVAL)
            return Undo(errno);
        return std::nullopt;
    }

private:
    // Reads block at offset into m_block; a file that ended early has changed under the save.
    bool ReadBlock(qsizetype offset, qsizetype size)
    {
        const qsizetype got = ReadAll(m_fd, m_block.data(), size, off_t(offset));
        if (got >= 0 && got < size)
            errno = ESTALE;
        return got == size;
    }

    static bool PageDiffers(const char* wanted, const char* onDisk, qsizetype size)
    {
        return std::memcmp(wanted, onDisk, size_t(size)) != 0;
    }

    std::optional<QString> SetAsideMemory()
    {
        qsizetype changedPages = 0;
        qint64 changedBytes = std::max<qint64>(0, m_oldSize - m_bytes.size());
        try {
            m_block = QByteArray(std::min(ReadBlockBytes, std::max<qsizetype>(m_common, 1)), Qt::Uninitialized);
            for (qsizetype offset = 0; offset < m_common; offset += ReadBlockBytes) {
                const qsizetype size = std::min(ReadBlockBytes, m_common - offset);
                if (!ReadBlock(offset, size))
                    return SystemReason(errno);
                for (qsizetype page = 0; page < size; page += PageBytes) {
                    const qsizetype pageSize = std::min(PageBytes, size - page);
                    if (PageDiffers(m_bytes.constData() + offset + page, m_block.constData() + page, pageSize)) {
                        ++changedPages;
                        changedBytes += pageSize;
                    }
                }
            }
            if (m_oldSize > m_bytes.size())
                m_cutTail = QByteArray(qsizetype(m_oldSize) - m_bytes.size(), Qt::Uninitialized);
            m_journal.Saved = QByteArray(changedPages * PageBytes, Qt::Uninitialized);
            m_journal.Offsets.reserve(size_t(changedPages));
            m_journal.Capacity = changedPages;
        } catch (const std::bad_alloc&) {
            return QStringLiteral("There is not enough memory to keep a copy of the %1 bytes the save would change.")
                .arg(QLocale(QLocale::English).toString(changedBytes));
        }
        return std::nullopt;
    }

    bool WriteTail()
    {
        const off_t newSize = m_bytes.size();
        if (::fallocate(m_fd, 0, m_oldSize, newSize - m_oldSize) != 0 && errno != EOPNOTSUPP)
            return false;
        return WriteAll(m_fd, m_bytes.constData() + m_oldSize, qsizetype(newSize - m_oldSize), m_oldSize);
    }

    // The bytes past the new end are set aside too, so that a failed sync can bring them back.
    bool CutTail()
    {
        const qsizetype got = ReadAll(m_fd, m_cutTail.data(), m_cutTail.size(), off_t(m_bytes.size()));
        if (got != m_cutTail.size()) {
            if (got >= 0)
                errno = ESTALE;
            return false;
        }
        m_tailCut = ::ftruncate(m_fd, m_bytes.size()) == 0;
        return m_tailCut;
    }

    // Nothing, or the errno of the failure.
    std::optional<int> WriteChangesInBlock(qsizetype offset)
    {
        const qsizetype size = std::min(ReadBlockBytes, m_common - offset);
        if (!ReadBlock(offset, size))
            return errno;
        for (qsizetype page = 0; page < size; page += PageBytes) {
            const qsizetype pageSize = std::min(PageBytes, size - page);
            const qsizetype at = offset + page;
            const char* wanted = m_bytes.constData() + at;
            const char* onDisk = m_block.constData() + page;
            if (!PageDiffers(wanted, onDisk, pageSize))
                continue;
            // More pages differ than at the comparison: the file is changing under the save.
            if (qsizetype(m_journal.Offsets.size()) == m_journal.Capacity)
                return ESTALE;
            std::memcpy(m_journal.Saved.data() + qsizetype(m_journal.Offsets.size()) * PageBytes, onDisk, size_t(pageSize));
            m_journal.Offsets.push_back(off_t(at));
            const bool written = ForEachDifferingRun(wanted, onDisk, pageSize, [&](qsizetype start, qsizetype length) {
                return WriteAll(m_fd, wanted + start, length, off_t(at + start));
            });
            if (!written)
                return errno;
        }
        return std::nullopt;
    }

    // Puts back what the save overwrote and reports the first failure. Should putting it back
    // fail too, the disk itself is failing and there is nothing more to try.
    QString Undo(int error)
    {
        for (size_t i = m_journal.Offsets.size(); i-- > 0;) {
            const off_t at = m_journal.Offsets[i];
            const qsizetype pageSize = std::min(PageBytes, m_common - qsizetype(at));
            const char* saved = m_journal.Saved.constData() + qsizetype(i) * PageBytes;
            (void)ForEachDifferingRun(saved, m_bytes.constData() + at, pageSize, [&](qsizetype start, qsizetype length) {
                return WriteAll(m_fd, saved + start, length, at + off_t(start));
            });
        }
        [[maybe_unused]] const int truncated = ::ftruncate(m_fd, m_oldSize);
        if (m_tailCut)
            (void)WriteAll(m_fd, m_cutTail.constData(), m_cutTail.size(), off_t(m_bytes.size()));
        (void)::fsync(m_fd);
        return error == ESTALE ? QStringLiteral("It changed on disk while it was being saved.") : SystemReason(error);
    }

    int m_fd;
    const QByteArray& m_bytes;
    off_t m_oldSize;
    qsizetype m_common;
    QByteArray m_block;
    Journal m_journal;
    QByteArray m_cutTail;
    bool m_tailCut = false;
};

} // namespace

std::optional<QString> WriteChangedBytes(int fd, const QByteArray& bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return SystemReason(errno);
    return InPlaceWriter(fd, bytes, info.st_size).Run();
}

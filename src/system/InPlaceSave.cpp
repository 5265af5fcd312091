// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "InPlaceSave.h"

#include "FileIo.h"
#include "FileWork.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What changes is set aside a page of the file at a time.
constexpr qsizetype ChangedPageBytes = 4096;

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
    InPlaceWriter(int fd, const QByteArray& bytes, off_t oldSize, FileWork* work)
        : m_fd(fd),
          m_bytes(bytes),
          m_oldSize(oldSize),
          m_common(qsizetype(std::min<off_t>(oldSize, bytes.size()))),
          m_work(work)
    {
    }

    SaveStep Run()
    {
        if (const SaveStep aside = SetAsideMemory(); !aside.IsDone())
            return aside;
        const off_t newSize = m_bytes.size();
        if (newSize > m_oldSize && !WriteTail())
            return Undo(SaveStep::Failure(errno));
        BeginStage(m_common);
        SaveStep written;
        const BlockScan scan = ScanBlocks(m_fd, m_block, m_common, m_work, [&](qsizetype offset, qsizetype size) {
            written = WriteChangesInBlock(offset, size);
            return written.IsDone();
        });
        if (scan != BlockScan::Done)
            return Undo(scan == BlockScan::Stopped ? written : ScanFailure(scan));
        if (newSize < m_oldSize) {
            if (const SaveStep cut = CutTail(); !cut.IsDone())
                return Undo(cut);
        }
        if (!SyncFile(m_fd) || !CloseChecked(m_fd))
            return Undo(SaveStep::Failure(errno));
        // A sync can take long on a slow disk, and a cancel meanwhile still wants the file as it was.
        if (m_work && m_work->Cancelled())
            return Undo(SaveStep::Failure(ECANCELED));
        return {};
    }

private:
    void BeginStage(qint64 total) const
    {
        if (m_work)
            m_work->Begin(total);
    }

    // Reads size bytes at offset into buffer; a file that ended early has changed under the save.
    SaveStep Read(char* buffer, qsizetype size, qsizetype offset) const
    {
        const qsizetype got = ReadAll(m_fd, buffer, size, off_t(offset), m_work);
        if (got < 0)
            return SaveStep::Failure(errno);
        return got < size ? SaveStep{SaveStep::Outcome::ChangedOnDisk} : SaveStep{};
    }

    // How a read of the file a block at a time failed.
    static SaveStep ScanFailure(BlockScan scan)
    {
        return scan == BlockScan::FileEnded ? SaveStep{SaveStep::Outcome::ChangedOnDisk} : SaveStep::Failure(errno);
    }

    static bool PageDiffers(const char* wanted, const char* onDisk, qsizetype size)
    {
        return std::memcmp(wanted, onDisk, size_t(size)) != 0;
    }

    SaveStep SetAsideMemory()
    {
        qsizetype changedPages = 0;
        qint64 changedBytes = std::max<qint64>(0, m_oldSize - m_bytes.size());
        BeginStage(m_common);
        try {
            m_block = QByteArray(std::min(CompareBlockBytes, std::max<qsizetype>(m_common, 1)), Qt::Uninitialized);
            const BlockScan scan = ScanBlocks(m_fd, m_block, m_common, m_work, [&](qsizetype offset, qsizetype size) {
                for (qsizetype page = 0; page < size; page += ChangedPageBytes) {
                    const qsizetype pageSize = std::min(ChangedPageBytes, size - page);
                    if (PageDiffers(m_bytes.constData() + offset + page, m_block.constData() + page, pageSize)) {
                        ++changedPages;
                        changedBytes += pageSize;
                    }
                }
                return true;
            });
            if (scan != BlockScan::Done)
                return ScanFailure(scan);
            if (m_oldSize > m_bytes.size())
                m_cutTail = QByteArray(qsizetype(m_oldSize) - m_bytes.size(), Qt::Uninitialized);
            m_journal.Saved = QByteArray(changedPages * ChangedPageBytes, Qt::Uninitialized);
            m_journal.Offsets.reserve(size_t(changedPages));
            m_journal.Capacity = changedPages;
        } catch (const std::bad_alloc&) {
            return {SaveStep::Outcome::OutOfMemory, 0, changedBytes};
        }
        return {};
    }

    bool WriteTail()
    {
        const off_t newSize = m_bytes.size();
        if (::fallocate(m_fd, 0, m_oldSize, newSize - m_oldSize) != 0 && errno != EOPNOTSUPP)
            return false;
        BeginStage(newSize - m_oldSize);
        return WriteAll(m_fd, m_bytes.constData() + m_oldSize, qsizetype(newSize - m_oldSize), m_oldSize, m_work);
    }

    // The bytes past the new end are set aside too, so that a failed sync can bring them back.
    SaveStep CutTail()
    {
        if (const SaveStep read = Read(m_cutTail.data(), m_cutTail.size(), m_bytes.size()); !read.IsDone())
            return read;
        m_tailCut = ::ftruncate(m_fd, m_bytes.size()) == 0;
        return m_tailCut ? SaveStep{} : SaveStep::Failure(errno);
    }

    SaveStep WriteChangesInBlock(qsizetype offset, qsizetype size)
    {
        for (qsizetype page = 0; page < size; page += ChangedPageBytes) {
            const qsizetype pageSize = std::min(ChangedPageBytes, size - page);
            const qsizetype at = offset + page;
            const char* wanted = m_bytes.constData() + at;
            const char* onDisk = m_block.constData() + page;
            if (!PageDiffers(wanted, onDisk, pageSize))
                continue;
            // More pages differ than at the comparison: the file is changing under the save.
            if (qsizetype(m_journal.Offsets.size()) == m_journal.Capacity)
                return {SaveStep::Outcome::ChangedOnDisk};
            char* aside = m_journal.Saved.data() + qsizetype(m_journal.Offsets.size()) * ChangedPageBytes;
            std::memcpy(aside, onDisk, size_t(pageSize));
            m_journal.Offsets.push_back(off_t(at));
            const bool written = ForEachDifferingRun(wanted, onDisk, pageSize, [&](qsizetype start, qsizetype length) {
                return WriteAll(m_fd, wanted + start, length, off_t(at + start));
            });
            if (!written)
                return SaveStep::Failure(errno);
        }
        return {};
    }

    // Puts back what the save overwrote and reports the first failure. Should putting it back
    // fail too, the disk itself is failing and there is nothing more to try. A cancel does not
    // reach it: it is what a cancel asks for.
    SaveStep Undo(SaveStep failure)
    {
        for (size_t i = m_journal.Offsets.size(); i-- > 0;) {
            const off_t at = m_journal.Offsets[i];
            const qsizetype pageSize = std::min(ChangedPageBytes, m_common - qsizetype(at));
            const char* saved = m_journal.Saved.constData() + qsizetype(i) * ChangedPageBytes;
            (void)ForEachDifferingRun(saved, m_bytes.constData() + at, pageSize, [&](qsizetype start, qsizetype length) {
                return WriteAll(m_fd, saved + start, length, at + off_t(start));
            });
        }
        [[maybe_unused]] const int truncated = ::ftruncate(m_fd, m_oldSize);
        if (m_tailCut)
            (void)WriteAll(m_fd, m_cutTail.constData(), m_cutTail.size(), off_t(m_bytes.size()));
        (void)SyncFile(m_fd);
        return failure;
    }

    int m_fd;
    const QByteArray& m_bytes;
    off_t m_oldSize;
    qsizetype m_common;
    QByteArray m_block;
    FileWork* m_work;
    Journal m_journal;
    QByteArray m_cutTail;
    bool m_tailCut = false;
};

} // namespace

SaveStep WriteChangedBytes(int fd, const QByteArray& bytes, FileWork* work)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return SaveStep::Failure(errno);
    return InPlaceWriter(fd, bytes, info.st_size, work).Run();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <sys/types.h>

class FileWork;

// The calls every file operation of the program goes through. The two loops carry on after
// interruptions and short transfers, and work at an offset so they never depend on a descriptor's
// position.
//
// Given a FileWork, they move the bytes a few MiB at a time, count them into it, and stop with
// errno ECANCELED before the next piece once it is cancelled: on a slow network folder a large
// file takes many seconds, and a cancelled save must not go on writing.

// Reads up to size bytes from offset; fewer only where the file ends. -1, with errno set, when the
// system fails the read.
[[nodiscard]] qsizetype ReadAll(int fd, char* data, qsizetype size, off_t offset, FileWork* work = nullptr);

// Writes all size bytes at offset; false, with errno set, when the system stops taking them.
[[nodiscard]] bool WriteAll(int fd, const char* data, qsizetype size, off_t offset, FileWork* work = nullptr);

// Waits until the disk holds what was written to fd. A file system that cannot sync (EINVAL) has
// nothing better to offer and counts as synced; false, with errno set, for any other failure,
// which may have lost the bytes.
[[nodiscard]] bool SyncFile(int fd);

// Closes a duplicate of fd and says whether the close went through. Some file systems (NFS among
// them) report a failed write only when a descriptor of the file is closed, any one of them; a
// duplicate gets that report while fd stays open, with its lock, for what follows.
[[nodiscard]] bool CloseChecked(int fd);

// A file is compared with a document a block at a time, so the comparison needs no second copy of
// a large file.
constexpr qsizetype CompareBlockBytes = 64 * 1024;

enum class BlockScan { Done, Stopped, FileEnded, Failed };

// Reads the first size bytes of fd into block, block.size() bytes at a time (the last read may be
// shorter), and after each read hands visit(offset, blockSize) the block's place, stopping when it
// returns false. FileEnded when the file holds fewer than size bytes; Failed, with errno set,
// when the system fails a read.
template <typename Visit>
[[nodiscard]] BlockScan ScanBlocks(int fd, QByteArray& block, qsizetype size, FileWork* work, Visit visit)
{
    for (qsizetype offset = 0; offset < size; offset += block.size()) {
        const qsizetype blockSize = std::min(block.size(), size - offset);
        const qsizetype got = ReadAll(fd, block.data(), blockSize, off_t(offset), work);
        if (got < 0)
            return BlockScan::Failed;
        if (got < blockSize)
            return BlockScan::FileEnded;
        if (!visit(offset, blockSize))
            return BlockScan::Stopped;
    }
    return BlockScan::Done;
}

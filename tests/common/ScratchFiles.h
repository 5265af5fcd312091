// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files of the core tests, made and read by their native names, which need not be valid text.

// Bytes that differ from their neighbours, so a wrong offset shows.
inline QByteArray CountingBytes(qsizetype size, int start = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((start + i * 7) & 0xFF);
    return bytes;
}

inline bool WriteScratchFile(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// What the file holds, or "<unreadable>"; never blocks on a FIFO.
inline QByteArray ScratchContents(const QByteArray& path)
{
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QByteArrayLiteral("<unreadable>");
    if (!file.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        ::close(fd);
        return QByteArrayLiteral("<unreadable>");
    }
    return file.readAll();
}

// What the system says of the file at path, links followed; all zero where there is none.
inline struct stat Stat(const QByteArray& path)
{
    struct stat info {};
    ::stat(path.constData(), &info);
    return info;
}

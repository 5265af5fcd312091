// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "MemoryFile.h"

#include "Require.h"

#include <sys/mman.h>
#include <unistd.h>

MemoryFile::MemoryFile(const uint8_t* data, size_t size) : m_fd(::memfd_create("fuzz-input", MFD_CLOEXEC))
{
    Require(m_fd >= 0, "an in-memory file can be created");
    size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(m_fd, data + done, size - done);
        Require(written > 0, "the in-memory file takes the input");
        done += static_cast<size_t>(written);
    }
}

MemoryFile::~MemoryFile()
{
    ::close(m_fd);
}

QByteArray MemoryFile::Path() const
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(m_fd);
}

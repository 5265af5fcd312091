// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Bytes in an anonymous in-memory file that the code under test opens by path like any other file,
// so a fuzz run never touches the disk.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    [[nodiscard]] QByteArray Path() const;

private:
    int m_fd = -1;
};

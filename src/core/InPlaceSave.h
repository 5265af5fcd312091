// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "RomFile.h"

#include <QByteArray>

#include <sys/types.h>

// Makes the open regular file fd hold exactly bytes, for a folder where no temporary file can be
// made. Only the bytes that differ from what is on disk are written, bytes past the old end
// first, then the file is cut to length and synced. A failed write (full disk, size limit) puts
// back every byte it overwrote, so the file stays as it was. A crash, SIGKILL or power cut in the
// middle can leave some of the differing bytes new and the rest old; bytes that did not change
// are never touched.
[[nodiscard]] RomWriteResult WriteChangedBytes(int fd, const QByteArray& bytes);

// Writes all size bytes at offset, carrying on after interruptions; false, with errno set, when the
// system stops taking them.
bool WriteAllAt(int fd, const char* data, qsizetype size, off_t offset);

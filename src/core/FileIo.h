// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QtGlobal>

#include <sys/types.h>

// The two loops every file operation of the program goes through. Both carry on after
// interruptions and short transfers, and work at an offset so they never depend on a descriptor's
// position.

// Reads up to size bytes from offset; fewer only where the file ends. -1, with errno set, when the
// system fails the read.
[[nodiscard]] qsizetype ReadAll(int fd, char* data, qsizetype size, off_t offset);

// Writes all size bytes at offset; false, with errno set, when the system stops taking them.
[[nodiscard]] bool WriteAll(int fd, const char* data, qsizetype size, off_t offset);

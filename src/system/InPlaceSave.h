// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "SaveStep.h"

#include <QByteArray>

class FileWork;

// Makes the regular file fd (open for reading and writing, see RegularFile.h) hold exactly bytes
// by writing over it, for a file that cannot be replaced; what this promises and what it cannot
// is the in-place way of the README's "Saving".
//
// The file is compared first and a copy of every page that will change is set aside in memory
// taken all at once, so the copy needs no more memory than the changes and a shortage shows
// before the file is touched. Room past the old end is claimed and filled first, then the changed
// bytes are written, the file is cut to length, synced, and a duplicate of fd closed. Any failure
// on the way puts back every byte that was overwritten and the old length, and so does a cancel of
// work that comes before it ends (Failed with ECANCELED).
//
// Done, Failed, ChangedOnDisk or OutOfMemory.
[[nodiscard]] SaveStep WriteChangedBytes(int fd, const QByteArray& bytes, FileWork* work = nullptr);

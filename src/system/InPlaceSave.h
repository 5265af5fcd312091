// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "SaveStep.h"

#include <QByteArray>

// Makes the regular file fd (open for reading and writing, see RegularFile.h) hold exactly bytes, where the
// file cannot be replaced without losing something of it: a link to it, its owner, an attribute.
//
// Only the bytes that differ from what is on disk are written. The file is compared first, and
// a copy of every page that will change is set aside in memory taken all at once before anything
// is written, so the copy needs no more memory than the changes and a shortage shows before the
// file is touched. Room past the old end is claimed and filled first, then the changed bytes are
// written, the file is cut to length, synced, and a duplicate of fd closed, which is where some
// file systems report a failed write. Any failure on the way (a full disk, a size limit, a failed
// sync or close, a file that changed on disk meanwhile) puts back every byte that was overwritten
// and the old length, so the file stays as it was. A crash, SIGKILL or power cut in
// the middle can leave some of the differing bytes new and the rest old; bytes that did not
// change are never written.
//
// Done, Failed, ChangedOnDisk or OutOfMemory.
[[nodiscard]] SaveStep WriteChangedBytes(int fd, const QByteArray& bytes);

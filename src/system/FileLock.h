// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

// How an attempt to lock a file for a save ended.
enum class Lock { Taken, HeldElsewhere, Unavailable };

// Locks fd's file (flock, exclusive) unless another save holds it; the lock lasts as long as the
// descriptor. A file system without working locks answers with an error of its own (ENOLCK, EBADF
// for a file open only for reading on NFS, EINVAL, EOPNOTSUPP): Unavailable, and nobody can hold
// a lock there.
[[nodiscard]] Lock TryLock(int fd);

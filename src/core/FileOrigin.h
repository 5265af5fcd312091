// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <sys/types.h>

// Where a document's path led when it was opened or saved as, so that a later save can refuse a
// path that now leads elsewhere: whether its last part was a symbolic link (only then may a save
// follow one there), and which folder held it, by device and inode.
struct FileOrigin {
    bool WasSymbolicLink = false;
    dev_t FolderDevice = 0;
    ino_t FolderInode = 0;

    friend bool operator==(const FileOrigin&, const FileOrigin&) = default;
};

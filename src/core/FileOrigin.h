// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QtGlobal>

#include <sys/types.h>

// Where a document's path led when it was opened or last saved, so that a later save can refuse a
// path that now leads elsewhere, and ask before it writes over a file another program changed:
// whether its last part was a symbolic link (only then may a save follow one there), which folder
// held it, by device and inode, and the file found there.
struct FileOrigin {
    bool WasSymbolicLink = false;
    dev_t FolderDevice = 0;
    ino_t FolderInode = 0;

    // The file as this program last saw it; without one, the name was free. Device, inode, size
    // and change time tell whether it is still that file as it was; its mode, owner and group are
    // what it gets back should it have to be made again.
    bool FileExists = false;
    dev_t FileDevice = 0;
    ino_t FileInode = 0;
    qint64 FileSize = 0;
    qint64 ChangeSeconds = 0;
    qint64 ChangeNanoseconds = 0;
    mode_t FileMode = 0;
    uid_t FileOwner = 0;
    gid_t FileGroup = 0;

    friend bool operator==(const FileOrigin&, const FileOrigin&) = default;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileDescriptor.h"

#include <QByteArray>

#include <fcntl.h>
#include <optional>

// A name inside an open folder. Opens and saves work relative to the folder's descriptor
// (openat, fstatat, renameat), so the folder is looked up once however often the name is, and a
// path of any length works: the system only ever sees one part of it at a time.
struct FileLocation {
    // Opened with O_PATH: it stands for the folder without needing the right to list it.
    FileDescriptor Folder;
    // One part of a path, never empty: "." where the path ends in a separator.
    QByteArray Name;
};

// Opens the folder that holds the last part of path, one part at a time from start (the
// working folder for a relative path, unless another folder is given), following the links on
// the way as the system would. The last part itself is not looked up. Nothing, with errno set,
// when a folder on the way cannot be opened.
[[nodiscard]] std::optional<FileLocation> LocateFile(const QByteArray& path, int start = AT_FDCWD);

// Where the symbolic link at location finally leads, as the system would follow it; a location
// that is no link is handed back as it is. Nothing, with errno set, when a folder on the way
// cannot be opened or the links go round in a loop (ELOOP).
[[nodiscard]] std::optional<FileLocation> FollowLinks(FileLocation location);

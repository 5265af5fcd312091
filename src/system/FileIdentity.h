// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileLocation.h"
#include "FileOrigin.h"

#include <sys/stat.h>

// Where location leads: its folder and whether its name is a symbolic link; no file yet.
[[nodiscard]] FileOrigin FolderOrigin(const FileLocation& location);

// origin with the file it now names, as info shows it.
[[nodiscard]] FileOrigin WithFile(FileOrigin origin, const struct stat& info);

// origin with its name free: the file is gone, and what it would get back stays.
[[nodiscard]] FileOrigin WithoutFile(FileOrigin origin);

// Whether info shows the file origin saw, unchanged: same inode, size and change time. Any write,
// truncation, replacement, chmod or chown by another program changes one of them.
[[nodiscard]] bool IsFileAsSeen(const struct stat& info, const FileOrigin& origin);

// Whether two descriptions are of the same inode.
[[nodiscard]] bool IsSameInode(const struct stat& a, const struct stat& b);

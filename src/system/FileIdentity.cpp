// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileIdentity.h"

#include <fcntl.h>

FileOrigin FolderOrigin(const FileLocation& location)
{
    FileOrigin origin;
    struct stat info {};
    if (::fstat(location.Folder.get(), &info) == 0) {
        origin.FolderDevice = info.st_dev;
        origin.FolderInode = info.st_ino;
    }
    origin.WasSymbolicLink = ::fstatat(location.Folder.get(), location.Name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
                          && S_ISLNK(info.st_mode);
    return origin;
}

FileOrigin WithFile(FileOrigin origin, const struct stat& info)
{
    origin.FileExists = true;
    origin.FileDevice = info.st_dev;
    origin.FileInode = info.st_ino;
    origin.FileSize = info.st_size;
    origin.ChangeSeconds = info.st_ctim.tv_sec;
    origin.ChangeNanoseconds = info.st_ctim.tv_nsec;
    origin.FileMode = info.st_mode;
    origin.FileOwner = info.st_uid;
    origin.FileGroup = info.st_gid;
    return origin;
}

FileOrigin WithoutFile(FileOrigin origin)
{
    origin.FileExists = false;
    origin.FileDevice = 0;
    origin.FileInode = 0;
    origin.FileSize = 0;
    origin.ChangeSeconds = 0;
    origin.ChangeNanoseconds = 0;
    return origin;
}

bool IsFileAsSeen(const struct stat& info, const FileOrigin& origin)
{
    return origin.FileExists && info.st_dev == origin.FileDevice && info.st_ino == origin.FileInode
        && info.st_size == origin.FileSize && info.st_ctim.tv_sec == origin.ChangeSeconds
        && info.st_ctim.tv_nsec == origin.ChangeNanoseconds;
}

bool IsSameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

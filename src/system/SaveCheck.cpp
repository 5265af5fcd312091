// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "SaveCheck.h"

#include "EditorState.h"
#include "FileIdentity.h"
#include "FileLocation.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

SaveCheck CheckSaveTarget(const QByteArray& path, const FileOrigin& origin)
{
    SaveCheck check{SaveCheck::Outcome::Unchanged, FolderPart(path), origin};
    std::optional<FileLocation> location = LocateFile(path);
    if (!location)
        return check;
    const FileOrigin now = FolderOrigin(*location);
    // Whether the name is a link stays as it was at the open; a link that appeared is refused by
    // the save itself, never asked about.
    if (now.WasSymbolicLink && !origin.WasSymbolicLink)
        return check;
    check.Found.FolderDevice = now.FolderDevice;
    check.Found.FolderInode = now.FolderInode;
    const bool otherFolder = now.FolderDevice != origin.FolderDevice || now.FolderInode != origin.FolderInode;
    if (now.WasSymbolicLink)
        location = FollowLinks(std::move(*location));
    if (!location)
        return check;
    struct stat info {};
    if (::fstatat(location->Folder.get(), location->Name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return check;
        check.Found = WithoutFile(check.Found);
        check.Result = otherFolder ? SaveCheck::Outcome::OtherFolder : SaveCheck::Outcome::NoLongerExists;
        return check;
    }
    if (!S_ISREG(info.st_mode))
        return check;
    check.Found = WithFile(check.Found, info);
    if (otherFolder)
        check.Result = SaveCheck::Outcome::OtherFolder;
    else if (!IsFileAsSeen(info, origin))
        check.Result = SaveCheck::Outcome::ChangedByAnotherProgram;
    return check;
}

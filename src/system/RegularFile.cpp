// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RegularFile.h"

#include "SaveStep.h"

#include <cerrno>
#include <fcntl.h>

QString RegularFile::Reason() const
{
    return NotRegular ? QStringLiteral("It is not a regular file.") : SystemReason(Error);
}

RegularFile OpenRegularFile(int folder, const char* name, int flags)
{
    RegularFile file;
    const auto typeOf = [&file](bool found) {
        if (!found)
            file.Error = errno;
        else if (!S_ISREG(file.Info.st_mode))
            file.NotRegular = true;
        file.IsFolder = file.NotRegular && S_ISDIR(file.Info.st_mode);
        return file.Error == 0 && !file.NotRegular;
    };
    const int lookup = (flags & O_NOFOLLOW) ? AT_SYMLINK_NOFOLLOW : 0;
    if (!typeOf(::fstatat(folder, name, &file.Info, lookup) == 0))
        return file;
    FileDescriptor fd(::openat(folder, name, flags | O_NONBLOCK | O_CLOEXEC));
    if (!typeOf(fd.IsOpen() && ::fstat(fd.get(), &file.Info) == 0))
        return file;
    file.Fd = std::move(fd);
    return file;
}

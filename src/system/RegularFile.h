// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileDescriptor.h"
#include "FileLocation.h"

#include <QString>

#include <sys/stat.h>

// The one rule for what the program reads or writes as a document or a palette: a regular file.
// A FIFO, socket or device is never opened at all, since the open itself could wait for ever or
// act on a device; the type is checked once more on the descriptor, non-blocking, in case the name
// was swapped in between.
struct RegularFile {
    FileDescriptor Fd;
    struct stat Info {};
    // The system's reason where the look-up or the open failed, else 0.
    int Error = 0;
    // Something other than a regular file is there; IsFolder says whether it is a folder.
    bool NotRegular = false;
    bool IsFolder = false;

    [[nodiscard]] bool IsOpen() const { return Fd.IsOpen(); }
    // Why it is not open, in words.
    [[nodiscard]] QString Reason() const;
};

// Opens name in folder with flags (O_RDONLY, O_WRONLY or O_RDWR; O_NOFOLLOW to refuse a symbolic
// link there), if it is a regular file.
[[nodiscard]] RegularFile OpenRegularFile(int folder, const char* name, int flags);
[[nodiscard]] inline RegularFile OpenRegularFile(const FileLocation& location, int flags)
{
    return OpenRegularFile(location.Folder.get(), location.Name.constData(), flags);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileLocation.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system gives up after as many links in a row.
constexpr int MaxLinksFollowed = 40;

FileDescriptor OpenFolderAt(int folder, const char* name)
{
    return FileDescriptor(::openat(folder, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The link's text; it is read again into a larger buffer should it grow between the look-ups.
std::optional<QByteArray> ReadLink(const FileLocation& location, off_t reportedSize)
{
    QByteArray target(std::max<qsizetype>(qsizetype(reportedSize), PATH_MAX) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlinkat(location.Folder.get(), location.Name.constData(), target.data(),
                                            size_t(target.size()));
        if (length < 0)
            return std::nullopt;
        if (length < target.size()) {
            target.truncate(length);
            return target;
        }
        target.resize(target.size() * 2);
    }
}

} // namespace

std::optional<FileLocation> LocateFile(const QByteArray& path, int start)
{
    if (path.isEmpty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    FileDescriptor folder = OpenFolderAt(path.startsWith('/') ? AT_FDCWD : start, path.startsWith('/') ? "/" : ".");
    if (!folder.IsOpen())
        return std::nullopt;
    const QList<QByteArray> parts = path.split('/');
    QByteArray name = QByteArrayLiteral(".");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty())
            continue;
        if (i == parts.size() - 1) {
            name = parts[i];
            break;
        }
        folder = OpenFolderAt(folder.get(), parts[i].constData());
        if (!folder.IsOpen())
            return std::nullopt;
    }
    return FileLocation{std::move(folder), std::move(name)};
}

std::optional<FileLocation> FollowLinks(FileLocation location)
{
    for (int followed = 0; followed <= MaxLinksFollowed; ++followed) {
        struct stat info {};
        if (::fstatat(location.Folder.get(), location.Name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISLNK(info.st_mode))
            return location;
        const std::optional<QByteArray> target = ReadLink(location, info.st_size);
        if (!target)
            return std::nullopt;
        // A relative link is read from the folder that holds it.
        std::optional<FileLocation> next = LocateFile(*target, location.Folder.get());
        if (!next)
            return std::nullopt;
        location = std::move(*next);
    }
    errno = ELOOP;
    return std::nullopt;
}

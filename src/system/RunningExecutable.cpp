// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RunningExecutable.h"

#include "EditorState.h"
#include "FileLocation.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system gives up after as many links in a row.
constexpr int MaxLinksFollowed = 40;

std::optional<QByteArray> LinkText(const FileLocation& location, off_t reportedSize)
{
    QByteArray target(qsizetype(reportedSize) + 1, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(location.Folder.get(), location.Name.constData(), target.data(), size_t(target.size()));
    if (length < 0 || length >= target.size())
        return std::nullopt;
    target.truncate(length);
    return target;
}

// The path the program was started by, with the links its last part goes through followed.
// /proc cannot write out a path longer than PATH_MAX, but a program in such a folder can only
// have been started by a shorter one, relative to the working folder it started in, which the
// program never leaves, or through a link; either is looked up here one part at a time.
std::optional<QByteArray> StartedPath()
{
    const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    if (!started || *started == '\0')
        return std::nullopt;
    QByteArray path(started);
    for (int followed = 0; followed <= MaxLinksFollowed; ++followed) {
        const std::optional<FileLocation> location = LocateFile(path);
        struct stat info {};
        if (!location || ::fstatat(location->Folder.get(), location->Name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        if (!S_ISLNK(info.st_mode))
            return path;
        const std::optional<QByteArray> target = LinkText(*location, info.st_size);
        if (!target)
            return std::nullopt;
        const QByteArray folder = FolderPart(path);
        path = target->startsWith('/') || folder.isEmpty() ? *target
             : folder == "/"                               ? '/' + *target
                                                           : folder + '/' + *target;
    }
    return std::nullopt;
}

} // namespace

QByteArray RunningExecutablePath()
{
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
    if (length > 0 && length < path.size())
        return path.left(length);
    if (const std::optional<QByteArray> started = StartedPath())
        return *started;
    // Qt's answer is the best there is then, though it cannot hold every byte.
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

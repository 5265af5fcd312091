// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileAttributes.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Asks for a size first and reads again should the value have grown in between.
template <typename Read>
std::optional<QByteArray> ReadSized(Read read)
{
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray value(qsizetype(size), Qt::Uninitialized);
        const ssize_t got = read(value.data(), size_t(value.size()));
        if (got >= 0) {
            value.truncate(got);
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// The names of the attributes fd has that this process can see; none on a file system that
// has none.
std::optional<QList<QByteArray>> AttributeNames(int fd)
{
    const auto list = ReadSized([fd](char* data, size_t size) { return ::flistxattr(fd, data, size); });
    if (!list)
        return errno == ENOTSUP ? std::optional<QList<QByteArray>>(QList<QByteArray>()) : std::nullopt;
    QList<QByteArray> names = list->split('\0');
    names.removeAll(QByteArray());
    return names;
}

std::optional<QByteArray> Attribute(int fd, const QByteArray& name)
{
    return ReadSized([fd, &name](char* data, size_t size) { return ::fgetxattr(fd, name.constData(), data, size); });
}

bool CopyAttributes(int replacement, int original)
{
    const auto wanted = AttributeNames(original);
    const auto present = AttributeNames(replacement);
    if (!wanted || !present)
        return false;
    // A new file may have been given some of its own, such as the folder's default access list.
    for (const QByteArray& name : *present) {
        if (!wanted->contains(name) && ::fremovexattr(replacement, name.constData()) != 0)
            return false;
    }
    for (const QByteArray& name : *wanted) {
        const auto value = Attribute(original, name);
        if (!value)
            return false;
        // What the system set itself, such as a security label, may be as wanted and not settable.
        if (present->contains(name) && Attribute(replacement, name) == value)
            continue;
        if (::fsetxattr(replacement, name.constData(), value->constData(), size_t(value->size()), 0) != 0)
            return false;
    }
    return true;
}

} // namespace

bool TakeOverAttributes(int replacement, int original, const struct stat& originalInfo)
{
    struct stat made {};
    if (::fstat(replacement, &made) != 0)
        return false;
    // A file's own owner may keep its group even where he could not give it.
    if ((made.st_uid != originalInfo.st_uid || made.st_gid != originalInfo.st_gid)
        && ::fchown(replacement, originalInfo.st_uid, originalInfo.st_gid) != 0)
        return false;
    // The permissions last: a change of owner clears the set-ID bits, and an access list sets
    // the group's bits from its mask.
    if (!CopyAttributes(replacement, original) || ::fchmod(replacement, originalInfo.st_mode & 07777) != 0
        || ::fstat(replacement, &made) != 0)
        return false;
    // The system may quietly drop a set-group-ID bit the process may not give.
    return (made.st_mode & 07777) == (originalInfo.st_mode & 07777) && made.st_uid == originalInfo.st_uid
        && made.st_gid == originalInfo.st_gid;
}

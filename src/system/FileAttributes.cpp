// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileAttributes.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <linux/capability.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Dropped by every write that changes the file's bytes.
constexpr char CapabilityAttribute[] = "security.capability";

// The inode flags a file's owner sets with chattr; the others are the file system's own.
constexpr int OwnersFlags = FS_FL_USER_MODIFIABLE | FS_NOCOW_FL | FS_JOURNAL_DATA_FL | FS_PROJINHERIT_FL | FS_NOCOMP_FL;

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
    auto wanted = AttributeNames(original);
    const auto present = AttributeNames(replacement);
    if (!wanted || !present)
        return false;
    wanted->removeAll(QByteArray(CapabilityAttribute));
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

bool Flags(int fd, int& flags)
{
    return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
}

bool CopyFlags(int replacement, int original)
{
    int wanted = 0;
    // A file system without the flags has none to keep.
    if (!Flags(original, wanted))
        return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS;
    int made = 0;
    if (!Flags(replacement, made))
        return false;
    if ((made & OwnersFlags) == (wanted & OwnersFlags))
        return true;
    int flags = (made & ~OwnersFlags) | (wanted & OwnersFlags);
    return ::ioctl(replacement, FS_IOC_SETFLAGS, &flags) == 0 && Flags(replacement, made)
        && (made & OwnersFlags) == (wanted & OwnersFlags);
}

bool MayKeepSetIdBits()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3]{};
    return ::syscall(SYS_capget, &header, capabilities) == 0
        && (capabilities[CAP_FSETID / 32].effective & (1u << (CAP_FSETID % 32))) != 0;
}

bool InGroup(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    QList<gid_t> groups(count);
    const int got = ::getgroups(count, groups.data());
    return got > 0 && groups.first(got).contains(group);
}

// The permissions a file of mode and group keeps when this process writes to it.
mode_t PrivilegesAfterWrite(mode_t mode, gid_t group)
{
    if (!(mode & (S_ISUID | S_ISGID)) || MayKeepSetIdBits())
        return mode;
    mode &= ~mode_t(S_ISUID);
    if ((mode & S_IXGRP) || !InGroup(group))
        mode &= ~mode_t(S_ISGID);
    return mode;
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
    // The permissions after the owner and the attributes: a change of owner clears the set-ID
    // bits, and an access list sets the group's bits from its mask. The flags last, since one of
    // them (immutable) would forbid the rest.
    const mode_t wanted = PrivilegesAfterWrite(originalInfo.st_mode, originalInfo.st_gid) & 07777;
    if (!CopyAttributes(replacement, original) || ::fchmod(replacement, wanted) != 0
        || !CopyFlags(replacement, original) || ::fstat(replacement, &made) != 0)
        return false;
    // The system may quietly drop a set-group-ID bit the process may not give.
    return (made.st_mode & 07777) == wanted && made.st_uid == originalInfo.st_uid
        && made.st_gid == originalInfo.st_gid;
}

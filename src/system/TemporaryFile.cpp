// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "TemporaryFile.h"

#include "FileLock.h"
#include "RegularFile.h"

#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Word[] = ".tintwright-";
constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int RandomLetters = 8;
constexpr int Attempts = 100;
// What of the file's name goes into its temporary's, so that the whole fits in one part of a
// path (NAME_MAX); names longer than that share their temporaries with names that begin alike.
constexpr qsizetype NamePartBytes = NAME_MAX - 1 - (sizeof Word - 1) - RandomLetters;

QByteArray TemporaryPrefix(const QByteArray& target)
{
    return '.' + target.left(NamePartBytes) + Word;
}

QByteArray RandomName(const QByteArray& prefix)
{
    QByteArray name = prefix;
    for (int i = 0; i < RandomLetters; ++i)
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return name;
}

bool IsTemporaryName(const char* name, const QByteArray& prefix)
{
    if (std::strncmp(name, prefix.constData(), size_t(prefix.size())) != 0
        || std::strlen(name) != size_t(prefix.size()) + RandomLetters)
        return false;
    return std::strspn(name + prefix.size(), Letters) == RandomLetters;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether name in folder is still the open file fd; a cleaner may have removed it before the
// lock was taken.
bool StillNamed(int folder, const QByteArray& name, int fd)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0
        && ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named);
}

// Errors by which a file system says it has no unnamed files.
bool UnnamedFilesUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

void RemoveIfStale(int folder, const QByteArray& name)
{
    // Open for writing where possible: NFS grants an exclusive lock only there.
    RegularFile file = OpenRegularFile(folder, name.constData(), O_RDWR | O_NOFOLLOW);
    if (!file.IsOpen() && file.Error == EACCES)
        file = OpenRegularFile(folder, name.constData(), O_RDONLY | O_NOFOLLOW);
    if (!file.IsOpen() || file.Info.st_uid != ::geteuid() || file.Info.st_nlink != 1)
        return;
    // A running save holds its lock until its file has taken its place or is gone.
    if (TryLock(file.Fd.get()) != Lock::HeldElsewhere && StillNamed(folder, name, file.Fd.get()))
        ::unlinkat(folder, name.constData(), 0);
}

} // namespace

TemporaryFile::TemporaryFile(int folder, QByteArray target, FileDescriptor fd, QByteArray name, bool locked)
    : m_folder(folder), m_target(std::move(target)), m_fd(std::move(fd)), m_name(std::move(name)), m_locked(locked)
{
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : m_folder(other.m_folder),
      m_target(std::move(other.m_target)),
      m_fd(std::move(other.m_fd)),
      m_name(std::exchange(other.m_name, {})),
      m_locked(other.m_locked)
{
}

TemporaryFile::~TemporaryFile()
{
    if (!m_name.isEmpty())
        ::unlinkat(m_folder, m_name.constData(), 0);
}

std::optional<TemporaryFile> TemporaryFile::Create(int folder, const QByteArray& name, mode_t mode)
{
    FileDescriptor unnamed(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (unnamed.IsOpen()) {
        // No one else can see the file yet; the lock goes with it once it is named.
        const bool locked = TryLock(unnamed.get()) == Lock::Taken;
        return TemporaryFile(folder, name, std::move(unnamed), {}, locked);
    }
    if (!UnnamedFilesUnsupported(errno))
        return std::nullopt;
    const QByteArray prefix = TemporaryPrefix(name);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        QByteArray temporaryName = RandomName(prefix);
        FileDescriptor named(
            ::openat(folder, temporaryName.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!named.IsOpen() && errno == EEXIST)
            continue;
        if (!named.IsOpen())
            return std::nullopt;
        // From here on the file is removed on every way out that does not hand it over.
        TemporaryFile file(folder, name, std::move(named), std::move(temporaryName), false);
        // Until it is locked, a save of the same file elsewhere could take it for a killed
        // save's and remove it.
        const Lock lock = TryLock(file.get());
        if (!StillNamed(folder, file.m_name, file.get())) {
            file.m_name.clear();
            continue;
        }
        file.m_locked = lock == Lock::Taken;
        if (lock != Lock::HeldElsewhere)
            return file;
    }
    errno = EEXIST;
    return std::nullopt;
}

bool TemporaryFile::LinkUnnamedAs(const QByteArray& name) const
{
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", m_fd.get());
    if (::linkat(AT_FDCWD, procPath, m_folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc the file can still be linked by its descriptor, though only with privilege.
    if (errno != ENOENT)
        return false;
    return ::linkat(m_fd.get(), "", m_folder, name.constData(), AT_EMPTY_PATH) == 0;
}

bool TemporaryFile::LinkAsNew()
{
    if (m_name.isEmpty())
        return LinkUnnamedAs(m_target);
    if (::renameat2(m_folder, m_name.constData(), m_folder, m_target.constData(), RENAME_NOREPLACE) != 0) {
        // Some file systems know no such rename; the moment between the look-up and the rename is
        // then the most that can be had.
        if (errno != EINVAL)
            return false;
        struct stat existing {};
        if (::fstatat(m_folder, m_target.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return false;
        }
        if (::renameat(m_folder, m_name.constData(), m_folder, m_target.constData()) != 0)
            return false;
    }
    m_name.clear();
    return true;
}

bool TemporaryFile::Replace()
{
    const QByteArray prefix = TemporaryPrefix(m_target);
    for (int attempt = 0; m_name.isEmpty(); ++attempt) {
        QByteArray temporaryName = RandomName(prefix);
        if (LinkUnnamedAs(temporaryName))
            m_name = std::move(temporaryName);
        else if (errno != EEXIST || attempt == Attempts)
            return false;
    }
    if (::renameat(m_folder, m_name.constData(), m_folder, m_target.constData()) != 0) {
        const int error = errno;
        ::unlinkat(m_folder, m_name.constData(), 0);
        m_name.clear();
        errno = error;
        return false;
    }
    m_name.clear();
    return true;
}

void RemoveStaleTemporaryFiles(int folder, const QByteArray& name)
{
    const QByteArray prefix = TemporaryPrefix(name);
    const int listingFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0)
        return;
    DIR* listing = ::fdopendir(listingFd);
    if (!listing) {
        ::close(listingFd);
        return;
    }
    QList<QByteArray> stale;
    while (const dirent* entry = ::readdir(listing)) {
        if (IsTemporaryName(entry->d_name, prefix))
            stale << QByteArray(entry->d_name);
    }
    ::closedir(listing);
    for (const QByteArray& temporaryName : std::as_const(stale))
        RemoveIfStale(folder, temporaryName);
}

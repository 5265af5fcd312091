// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "TemporaryFile.h"

#include "RegularFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Prefix[] = ".tintwright-";
constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int RandomLetters = 8;
constexpr int Attempts = 100;

QByteArray RandomName()
{
    QByteArray name(Prefix);
    for (int i = 0; i < RandomLetters; ++i)
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return name;
}

bool IsTemporaryName(const char* name)
{
    const size_t prefixLength = sizeof Prefix - 1;
    if (std::strncmp(name, Prefix, prefixLength) != 0 || std::strlen(name) != prefixLength + RandomLetters)
        return false;
    return std::strspn(name + prefixLength, Letters) == RandomLetters;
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

bool Lock(int fd, int how)
{
    int result = 0;
    do {
        result = ::flock(fd, how);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Errors by which a file system says it has no unnamed files.
bool UnnamedFilesUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

TemporaryFile::TemporaryFile(int folder, FileDescriptor fd, QByteArray name)
    : m_folder(folder), m_fd(std::move(fd)), m_name(std::move(name))
{
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : m_folder(other.m_folder), m_fd(std::move(other.m_fd)), m_name(std::exchange(other.m_name, {}))
{
}

TemporaryFile::~TemporaryFile()
{
    if (!m_name.isEmpty())
        ::unlinkat(m_folder, m_name.constData(), 0);
}

std::optional<TemporaryFile> TemporaryFile::Create(int folder, mode_t mode)
{
    FileDescriptor unnamed(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (unnamed.IsOpen()) {
        if (!Lock(unnamed.get(), LOCK_EX))
            return std::nullopt;
        return TemporaryFile(folder, std::move(unnamed), {});
    }
    if (!UnnamedFilesUnsupported(errno))
        return std::nullopt;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        QByteArray name = RandomName();
        FileDescriptor named(::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!named.IsOpen() && errno == EEXIST)
            continue;
        if (!named.IsOpen())
            return std::nullopt;
        // Until it is locked, a cleaning save could take it for a killed save's file.
        if (Lock(named.get(), LOCK_EX | LOCK_NB) && StillNamed(folder, name, named.get()))
            return TemporaryFile(folder, std::move(named), std::move(name));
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

bool TemporaryFile::LinkAs(const QByteArray& name)
{
    if (m_name.isEmpty())
        return LinkUnnamedAs(name);
    if (::renameat2(m_folder, m_name.constData(), m_folder, name.constData(), RENAME_NOREPLACE) != 0) {
        // Some file systems know no such rename; the moment between the look-up and this rename is
        // then the most that can be had.
        if (errno != EINVAL || ::renameat(m_folder, m_name.constData(), m_folder, name.constData()) != 0)
            return false;
    }
    m_name.clear();
    return true;
}

bool TemporaryFile::Replace(const QByteArray& name)
{
    while (m_name.isEmpty()) {
        QByteArray temporaryName = RandomName();
        if (LinkUnnamedAs(temporaryName))
            m_name = std::move(temporaryName);
        else if (errno != EEXIST)
            return false;
    }
    if (::renameat(m_folder, m_name.constData(), m_folder, name.constData()) != 0) {
        const int error = errno;
        ::unlinkat(m_folder, m_name.constData(), 0);
        m_name.clear();
        errno = error;
        return false;
    }
    m_name.clear();
    return true;
}

void RemoveStaleTemporaryFiles(int folder)
{
    const int listingFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0)
        return;
    DIR* listing = ::fdopendir(listingFd);
    if (!listing) {
        ::close(listingFd);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        const QByteArray name(entry->d_name);
        const RegularFile file = OpenRegularFile(folder, entry->d_name, O_RDONLY | O_NOFOLLOW);
        if (!file.IsOpen() || file.Info.st_uid != ::geteuid() || file.Info.st_nlink != 1)
            continue;
        // A running save holds its lock until its file has taken its place or is gone.
        if (Lock(file.Fd.get(), LOCK_EX | LOCK_NB) && StillNamed(folder, name, file.Fd.get()))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(listing);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RomFile.h"

#include "EditorState.h"
#include "FileDescriptor.h"
#include "InPlaceSave.h"

#include <QLocale>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 PaletteFileBytes = PaletteColours * 3;

const QString NotRegular = QStringLiteral("It is not a regular file.");

QString SystemReason(int error)
{
    return qt_error_string(error);
}

RomReadResult Failure(const QString& reason)
{
    return {RomReadResult::Outcome::Failed, {}, reason, false};
}

RomWriteResult SaveFailure(const QString& reason)
{
    return {false, reason, false};
}

// Only a regular file of addressable size can be a document; a FIFO or a device could block the
// program forever or never end.
std::optional<QString> Unusable(const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        return NotRegular;
    if (info.st_size > MaxDataSize)
        return QStringLiteral("It is larger than 2,147,483,647 bytes, the most that can be edited.");
    return std::nullopt;
}

// Reads up to size bytes; fewer only at the end of the file.
qsizetype ReadUpTo(int fd, char* data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// Opens path for reading only if it names a regular file; a FIFO, socket or device could block
// the read, or the open itself, for ever. O_NONBLOCK covers a swap between the check and the open.
int OpenRegularFile(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return -1;
    if (!S_ISREG(info.st_mode))
        return -1;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString OutOfMemoryReason(qint64 fileSize)
{
    return QStringLiteral("There is not enough memory to hold its %1 bytes.")
        .arg(QLocale(QLocale::English).toString(fileSize));
}

bool LoadPaletteFile(const QByteArray& path, PaletteTable& table)
{
    const FileDescriptor fd(OpenRegularFile(path));
    if (!fd.IsOpen())
        return true;
    char bytes[PaletteFileBytes];
    if (ReadUpTo(fd.get(), bytes, PaletteFileBytes) < PaletteFileBytes)
        return true;
    for (int i = 0; i < PaletteColours; ++i) {
        table.Entries[static_cast<size_t>(i)] = {static_cast<uint8_t>(bytes[3 * i]),
                                                 static_cast<uint8_t>(bytes[3 * i + 1]),
                                                 static_cast<uint8_t>(bytes[3 * i + 2])};
    }
    return true;
}

RomReadResult ReadRomFile(const QByteArray& path)
{
    if (path.isEmpty())
        return {};

    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {};
        return Failure(SystemReason(error));
    }
    const bool wasLink = S_ISLNK(info.st_mode);
    if (wasLink && ::stat(path.constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {};
        return Failure(SystemReason(error));
    }
    if (S_ISDIR(info.st_mode))
        return {};
    if (const auto reason = Unusable(info))
        return Failure(*reason);

    // Non-blocking, in case the path was swapped for a FIFO since the check above.
    const FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen())
        return Failure(SystemReason(errno));
    if (::fstat(fd.get(), &info) != 0)
        return Failure(SystemReason(errno));
    if (const auto reason = Unusable(info))
        return Failure(*reason);

    QByteArray bytes;
    try {
        bytes = QByteArray(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        return Failure(OutOfMemoryReason(info.st_size));
    }
    const qsizetype done = ReadUpTo(fd.get(), bytes.data(), bytes.size());
    if (done < 0)
        return Failure(SystemReason(errno));
    // A file that shrank while it was read is taken as it now is.
    bytes.truncate(done);
    return {RomReadResult::Outcome::Loaded, std::move(bytes), {}, wasLink};
}

namespace {

// The file a save replaces, with links resolved where they may be followed.
struct SaveTarget {
    QByteArray Path;
    std::optional<struct stat> Existing;
    bool WasSymbolicLink = false;
    QString Error;
};

SaveTarget ResolveSaveTarget(const QByteArray& path, LinkPolicy links)
{
    SaveTarget target{path, std::nullopt, false, {}};
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        // A new name; whether its folder takes it shows when the temporary file is made there.
        if (errno != ENOENT)
            target.Error = SystemReason(errno);
        return target;
    }
    if (S_ISLNK(info.st_mode)) {
        if (links == LinkPolicy::Refuse) {
            target.Error = QStringLiteral("It has become a symbolic link since it was opened or saved.");
            return target;
        }
        char* resolved = ::realpath(path.constData(), nullptr);
        if (!resolved) {
            target.Error = SystemReason(errno);
            return target;
        }
        target.Path = resolved;
        std::free(resolved);
        target.WasSymbolicLink = true;
        if (::stat(target.Path.constData(), &info) != 0) {
            target.Error = SystemReason(errno);
            return target;
        }
    }
    if (!S_ISREG(info.st_mode))
        target.Error = NotRegular;
    else
        target.Existing = info;
    return target;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// A name of our own, short enough for any folder whatever the length of the file's name. The
// mode applies under the umask.
int CreateTemporaryBeside(const QByteArray& target, mode_t mode, QByteArray& temporaryPath)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray prefix = FolderOf(target) + "/.tintwright-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = prefix;
        for (int i = 0; i < 8; ++i)
            temporaryPath += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
        const int fd = ::open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The replacement takes over what the file it replaces had: its permissions always, its owner and
// group where the process may give them (root may; a member of the group may give the group).
bool TakeOverIdentity(int fd, const struct stat& existing)
{
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(fd, uid_t(-1), existing.st_gid);
    }
    // After the owner, because changing the owner clears the set-user-ID bit.
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// Syncing the folder makes the rename itself last through a power cut; the file is replaced
// either way, so a folder that cannot be synced does not fail the save.
void SyncFolder(const QByteArray& folder)
{
    const FileDescriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen())
        (void)::fsync(fd.get());
}

RomWriteResult ReplaceThroughTemporaryFile(const SaveTarget& target, const QByteArray& bytes, int temporaryFd,
                                           const QByteArray& temporaryPath)
{
    FileDescriptor fd(temporaryFd);
    const bool ready = WriteAllAt(fd.get(), bytes.constData(), bytes.size(), 0) && (!target.Existing || TakeOverIdentity(fd.get(), *target.Existing))
                    && (::fsync(fd.get()) == 0 || errno == EINVAL) && ::close(fd.release()) == 0
                    && ::rename(temporaryPath.constData(), target.Path.constData()) == 0;
    if (!ready) {
        const int error = errno;
        ::unlink(temporaryPath.constData());
        return SaveFailure(SystemReason(error));
    }
    SyncFolder(FolderOf(target.Path));
    return {true, {}, target.WasSymbolicLink};
}

} // namespace

RomWriteResult WriteRomFile(const QByteArray& path, const QByteArray& bytes, LinkPolicy links)
{
    if (path.isEmpty())
        return SaveFailure(SystemReason(ENOENT));
    const SaveTarget target = ResolveSaveTarget(path, links);
    if (!target.Error.isEmpty())
        return SaveFailure(target.Error);

    // A new name gets what any new file of the user gets. A file that exists keeps its mode, and
    // until the replacement has it no one else may read the document from it.
    QByteArray temporaryPath;
    const int temporaryFd = CreateTemporaryBeside(target.Path, target.Existing ? 0600 : 0666, temporaryPath);
    if (temporaryFd >= 0)
        return ReplaceThroughTemporaryFile(target, bytes, temporaryFd, temporaryPath);
    const int error = errno;
    if (error != EACCES || !target.Existing)
        return SaveFailure(SystemReason(error));

    // The folder refuses new files but the file itself may still be writable. The target has no
    // link left in its last part, so O_NOFOLLOW refuses one that appeared since.
    const FileDescriptor fd(::open(target.Path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.IsOpen())
        return SaveFailure(SystemReason(errno));
    RomWriteResult written = WriteChangedBytes(fd.get(), bytes);
    written.WasSymbolicLink = target.WasSymbolicLink;
    return written;
}

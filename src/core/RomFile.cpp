// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RomFile.h"

#include "EditorState.h"
#include "FileAttributes.h"
#include "FileIo.h"
#include "FileLocation.h"
#include "InPlaceSave.h"
#include "RegularFile.h"
#include "TemporaryFile.h"

#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 PaletteFileBytes = PaletteColours * 3;

QString SystemReason(int error)
{
    return qt_error_string(error);
}

RomReadResult Failure(const QString& reason)
{
    return {RomReadResult::Outcome::Failed, {}, reason, {}};
}

RomWriteResult SaveFailure(const QString& reason)
{
    return {false, reason, {}};
}

bool IsMissing(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

FileOrigin OriginOf(const FileLocation& location)
{
    FileOrigin origin;
    struct stat info {};
    if (::fstat(location.Folder.get(), &info) == 0) {
        origin.FolderDevice = info.st_dev;
        origin.FolderInode = info.st_ino;
    }
    origin.WasSymbolicLink = ::fstatat(location.Folder.get(), location.Name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
                          && S_ISLNK(info.st_mode);
    return origin;
}

} // namespace

QString OutOfMemoryReason(qint64 fileSize)
{
    return QStringLiteral("There is not enough memory to hold its %1 bytes.")
        .arg(QLocale(QLocale::English).toString(fileSize));
}

bool LoadPaletteFile(const QByteArray& path, PaletteTable& table)
{
    const std::optional<FileLocation> location = LocateFile(path);
    if (!location)
        return false;
    const RegularFile file = OpenRegularFile(*location, O_RDONLY);
    char bytes[PaletteFileBytes];
    if (!file.IsOpen() || ReadAll(file.Fd.get(), bytes, PaletteFileBytes, 0) < PaletteFileBytes)
        return false;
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
    const std::optional<FileLocation> location = LocateFile(path);
    if (!location)
        return IsMissing(errno) ? RomReadResult{} : Failure(SystemReason(errno));
    const RegularFile file = OpenRegularFile(*location, O_RDONLY);
    if (!file.IsOpen())
        return IsMissing(file.Error) || file.IsFolder ? RomReadResult{} : Failure(file.Reason());
    // Addresses are 32-bit.
    if (file.Info.st_size > MaxDataSize)
        return Failure(QStringLiteral("It is larger than 2,147,483,647 bytes, the most that can be edited."));

    QByteArray bytes;
    try {
        bytes = QByteArray(static_cast<qsizetype>(file.Info.st_size), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        return Failure(OutOfMemoryReason(file.Info.st_size));
    }
    const qsizetype done = ReadAll(file.Fd.get(), bytes.data(), bytes.size(), 0);
    if (done < 0)
        return Failure(SystemReason(errno));
    // A file that shrank while it was read is taken as it now is.
    bytes.truncate(done);
    return {RomReadResult::Outcome::Loaded, std::move(bytes), {}, OriginOf(*location)};
}

namespace {

// Syncing the folder makes the new name itself last through a power cut; the file is in place
// either way, so a folder that cannot be synced does not fail the save.
void SyncFolder(int folder)
{
    const FileDescriptor fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen())
        (void)::fsync(fd.get());
}

bool WriteAndSync(const TemporaryFile& file, const QByteArray& bytes)
{
    // A file system that cannot sync (EINVAL) has nothing better to offer.
    return WriteAll(file.get(), bytes.constData(), bytes.size(), 0) && (::fsync(file.get()) == 0 || errno == EINVAL);
}

// Where the rename cannot keep the file as it is, the file is written over in place instead.
bool RenameRefused(int error)
{
    return error == EPERM || error == EBUSY || error == EXDEV;
}

void Finish(const FileLocation& location)
{
    SyncFolder(location.Folder.get());
    RemoveStaleTemporaryFiles(location.Folder.get());
}

std::optional<QString> SaveNewFile(const FileLocation& location, const QByteArray& bytes)
{
    // A new name gets what any new file of the user gets.
    std::optional<TemporaryFile> file = TemporaryFile::Create(location.Folder.get(), 0666);
    if (!file || !WriteAndSync(*file, bytes) || !file->LinkAs(location.Name))
        return SystemReason(errno);
    Finish(location);
    return std::nullopt;
}

// How the temporary file path ended: the file replaced, a failure, or the file to be written
// in place instead.
struct Replacement {
    bool InPlaceInstead = false;
    std::optional<QString> Failure;
};

Replacement InPlaceInstead()
{
    return {true, std::nullopt};
}

Replacement Failed(int error)
{
    return {false, SystemReason(error)};
}

Replacement ReplaceFile(const FileLocation& location, const RegularFile& existing, const QByteArray& bytes)
{
    // Until the replacement has the file's permissions, no one else may read the document from it.
    std::optional<TemporaryFile> file = TemporaryFile::Create(location.Folder.get(), 0600);
    if (!file && errno == EACCES)
        return InPlaceInstead();
    if (!file || !WriteAll(file->get(), bytes.constData(), bytes.size(), 0))
        return Failed(errno);
    if (!TakeOverAttributes(file->get(), existing.Fd.get(), existing.Info))
        return InPlaceInstead();
    if (::fsync(file->get()) != 0 && errno != EINVAL)
        return Failed(errno);
    // Another name may have been linked to the file meanwhile.
    struct stat now {};
    if (::fstat(existing.Fd.get(), &now) != 0 || now.st_nlink != 1)
        return InPlaceInstead();
    if (!file->Replace(location.Name))
        return RenameRefused(errno) ? InPlaceInstead() : Failed(errno);
    Finish(location);
    return {};
}

std::optional<QString> SaveExistingFile(const FileLocation& location, const RegularFile& existing, bool readable,
                                        const QByteArray& bytes)
{
    if (existing.Info.st_nlink == 1) {
        const Replacement replaced = ReplaceFile(location, existing, bytes);
        if (!replaced.InPlaceInstead)
            return replaced.Failure;
    }
    if (!readable)
        return SystemReason(EACCES);
    return WriteChangedBytes(existing.Fd.get(), bytes);
}

} // namespace

// Not QSaveFile: it hands the file to the saver, drops its access list, attributes and hard
// links, and knows no folder held since the open, nor names that are not text.
RomWriteResult WriteRomFile(const QByteArray& path, const QByteArray& bytes, const std::optional<FileOrigin>& openedAs)
{
    std::optional<FileLocation> location = LocateFile(path);
    if (!location)
        return SaveFailure(SystemReason(errno));
    const FileOrigin origin = OriginOf(*location);
    if (openedAs && (openedAs->FolderDevice != origin.FolderDevice || openedAs->FolderInode != origin.FolderInode))
        return SaveFailure(QStringLiteral("Its path now leads to another folder than when it was opened or saved."));
    if (origin.WasSymbolicLink) {
        if (openedAs && !openedAs->WasSymbolicLink)
            return SaveFailure(QStringLiteral("It has become a symbolic link since it was opened or saved."));
        location = FollowLinks(std::move(*location));
        if (!location)
            return SaveFailure(SystemReason(errno));
    }

    // Opening the file for writing asks the system exactly what an in-place write would: a file
    // the user may not write is never replaced, even where the folder would allow it.
    bool readable = true;
    RegularFile existing = OpenRegularFile(*location, O_RDWR | O_NOFOLLOW);
    if (!existing.IsOpen() && existing.Error == EACCES) {
        readable = false;
        existing = OpenRegularFile(*location, O_WRONLY | O_NOFOLLOW);
    }
    std::optional<QString> failure;
    if (existing.IsOpen())
        failure = SaveExistingFile(*location, existing, readable, bytes);
    else if (existing.Error == ENOENT)
        failure = SaveNewFile(*location, bytes);
    else
        failure = existing.Reason();
    if (failure)
        return SaveFailure(*failure);
    return {true, {}, origin};
}

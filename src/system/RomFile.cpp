// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RomFile.h"

#include "EditorState.h"
#include "FileAttributes.h"
#include "FileIo.h"
#include "FileLocation.h"
#include "FileWork.h"
#include "InPlaceSave.h"
#include "RegularFile.h"
#include "SaveStep.h"
#include "TemporaryFile.h"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <new>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 PaletteFileBytes = PaletteColours * 3;

RomReadResult Failure(const QString& reason)
{
    return {RomReadResult::Outcome::Failed, {}, reason, {}};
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

QString OutOfMemoryReason(qint64 fileSize)
{
    return QStringLiteral("There is not enough memory to hold its %1 bytes.")
        .arg(QLocale(QLocale::English).toString(fileSize));
}

} // namespace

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

RomReadResult ReadRomFile(const QByteArray& path, FileWork* work)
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
    if (work)
        work->Begin(bytes.size());
    const qsizetype done = ReadAll(file.Fd.get(), bytes.data(), bytes.size(), 0, work);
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
        (void)SyncFile(fd.get());
}

void BeginStage(FileWork* work, qint64 total)
{
    if (work)
        work->Begin(total);
}

// False, with errno ECANCELED, once the save is cancelled. Looked at before every step that may
// wait long or cannot be taken back: once the temporary file has taken its name, it stays.
bool GoOn(FileWork* work)
{
    if (!work || !work->Cancelled())
        return true;
    errno = ECANCELED;
    return false;
}

bool WriteAndSync(const TemporaryFile& file, const QByteArray& bytes, FileWork* work)
{
    BeginStage(work, bytes.size());
    return WriteAll(file.get(), bytes.constData(), bytes.size(), 0, work) && SyncFile(file.get());
}

// Errors by which the folder, the file system or this process's limits say that no replacement
// can be made or put in place here, while writing the file itself may still work: a full disk
// or quota has room for the changed bytes but not for a second copy, a file-size limit need not
// be reached by changing bytes, a writable bind-mounted file may sit in a read-only folder, and
// a rename or link may be refused (EPERM in a sticky folder, EBUSY for a bind-mounted file,
// EXDEV) where a write is not.
bool ReplacementImpossible(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EBUSY:
    case EXDEV:
    case EEXIST:
    case EMLINK:
    case ENAMETOOLONG:
        return true;
    default:
        return false;
    }
}

SaveStep ReplaceFailed(int error)
{
    return ReplacementImpossible(error) ? SaveStep{SaveStep::Outcome::InPlaceInstead} : SaveStep::Failure(error);
}

// An append-only folder lets a temporary file be made but neither renamed over the file nor
// removed again, and an immutable one takes no new file at all.
bool FolderKeepsItsNames(int folder)
{
    const FileDescriptor fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int flags = 0;
    return fd.IsOpen() && ::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) == 0
        && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// Whether the file already holds exactly bytes, which leaves nothing to write: not a byte, not
// its privileges, on either path.
bool HoldsAlready(const RegularFile& existing, const QByteArray& bytes, FileWork* work)
{
    if (existing.Info.st_size != bytes.size())
        return false;
    BeginStage(work, bytes.size());
    constexpr qsizetype BlockBytes = 64 * 1024;
    QByteArray block(std::min(BlockBytes, bytes.size()), Qt::Uninitialized);
    for (qsizetype offset = 0; offset < bytes.size(); offset += block.size()) {
        const qsizetype size = std::min(block.size(), bytes.size() - offset);
        if (ReadAll(existing.Fd.get(), block.data(), size, off_t(offset), work) != size
            || std::memcmp(block.constData(), bytes.constData() + offset, size_t(size)) != 0)
            return false;
    }
    return true;
}

SaveStep SaveNewFile(const FileLocation& location, const QByteArray& bytes, FileWork* work)
{
    // A new name gets what any new file of the user gets.
    std::optional<TemporaryFile> file = TemporaryFile::Create(location.Folder.get(), location.Name, 0666);
    if (!file || !WriteAndSync(*file, bytes, work) || !CloseChecked(file->get()) || !GoOn(work) || !file->LinkAsNew())
        return SaveStep::Failure(errno);
    SyncFolder(location.Folder.get());
    return {};
}

SaveStep ReplaceFile(const FileLocation& location, const RegularFile& existing, const QByteArray& bytes,
                     FileWork* work)
{
    // Until the replacement has the file's permissions, no one else may read the document from it.
    std::optional<TemporaryFile> file = TemporaryFile::Create(location.Folder.get(), location.Name, 0600);
    if (!file)
        return ReplaceFailed(errno);
    // Without its lock another save of the file could take the replacement for a killed save's.
    if (!file->Locked())
        return {SaveStep::Outcome::InPlaceInstead};
    BeginStage(work, bytes.size());
    if (!WriteAll(file->get(), bytes.constData(), bytes.size(), 0, work))
        return ReplaceFailed(errno);
    if (!TakeOverAttributes(file->get(), existing.Fd.get(), existing.Info))
        return {SaveStep::Outcome::InPlaceInstead};
    if (!SyncFile(file->get()) || !CloseChecked(file->get()))
        return ReplaceFailed(errno);
    // Another name may have been linked to the file meanwhile.
    struct stat now {};
    if (::fstat(existing.Fd.get(), &now) != 0 || now.st_nlink != 1)
        return {SaveStep::Outcome::InPlaceInstead};
    if (!GoOn(work))
        return SaveStep::Failure(errno);
    if (!file->Replace())
        return ReplaceFailed(errno);
    SyncFolder(location.Folder.get());
    return {};
}

SaveStep SaveExistingFile(const FileLocation& location, const RegularFile& existing, bool readable,
                          const QByteArray& bytes, FileWork* work)
{
    if (readable && HoldsAlready(existing, bytes, work))
        return {};
    if (!GoOn(work))
        return SaveStep::Failure(errno);
    if (existing.Info.st_nlink == 1 && !FolderKeepsItsNames(location.Folder.get())) {
        const SaveStep replaced = ReplaceFile(location, existing, bytes, work);
        if (replaced.Result != SaveStep::Outcome::InPlaceInstead)
            return replaced;
    }
    if (!readable)
        return SaveStep::Failure(EACCES);
    return WriteChangedBytes(existing.Fd.get(), bytes, work);
}

} // namespace

// Not QSaveFile: it hands the file to the saver, drops its access list, attributes and hard
// links, and knows no folder held since the open, nor names that are not text.
RomWriteResult WriteRomFile(const QByteArray& path, const QByteArray& bytes, const std::optional<FileOrigin>& origin,
                            FileWork* work)
{
    const auto failure = [](const QString& reason) { return RomWriteResult{false, reason, {}}; };
    std::optional<FileLocation> location = LocateFile(path);
    if (!location)
        return failure(SystemReason(errno));
    const FileOrigin now = OriginOf(*location);
    if (origin && (origin->FolderDevice != now.FolderDevice || origin->FolderInode != now.FolderInode))
        return failure(QStringLiteral("Its path now leads to another folder than when it was opened or saved."));
    if (now.WasSymbolicLink) {
        if (origin && !origin->WasSymbolicLink)
            return failure(QStringLiteral("It has become a symbolic link since it was opened or saved."));
        location = FollowLinks(std::move(*location));
        if (!location)
            return failure(SystemReason(errno));
    }

    // Opening the file for writing asks the system exactly what an in-place write would: a file
    // the user may not write is never replaced, even where the folder would allow it.
    bool readable = true;
    RegularFile existing = OpenRegularFile(*location, O_RDWR | O_NOFOLLOW);
    if (!existing.IsOpen() && existing.Error == EACCES) {
        readable = false;
        existing = OpenRegularFile(*location, O_WRONLY | O_NOFOLLOW);
    }
    // Whichever way the save goes, and before it makes a temporary file of its own, it removes
    // what killed saves of this file left behind.
    if (existing.IsOpen() || existing.Error == ENOENT)
        RemoveStaleTemporaryFiles(location->Folder.get(), location->Name);
    SaveStep saved;
    if (!GoOn(work))
        return failure(SystemReason(errno));
    if (existing.IsOpen())
        saved = SaveExistingFile(*location, existing, readable, bytes, work);
    else if (existing.Error == ENOENT)
        saved = SaveNewFile(*location, bytes, work);
    else
        return failure(existing.Reason());
    if (!saved.IsDone())
        return failure(saved.Reason());
    return {true, {}, now};
}

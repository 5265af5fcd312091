// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RomFile.h"

#include "EditorState.h"
#include "FileAttributes.h"
#include "FileIdentity.h"
#include "FileIo.h"
#include "FileLock.h"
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
    return {RomReadResult::Outcome::Loaded, std::move(bytes), {}, WithFile(FolderOrigin(*location), file.Info)};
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
    QByteArray block(std::min(CompareBlockBytes, bytes.size()), Qt::Uninitialized);
    return ScanBlocks(existing.Fd.get(), block, bytes.size(), work, [&](qsizetype offset, qsizetype size) {
               return std::memcmp(block.constData(), bytes.constData() + offset, size_t(size)) == 0;
           })
        == BlockScan::Done;
}

// The file the save wrote must be the one its name now leads to; named is what the name shows.
SaveStep FoundAtName(const FileLocation& location, int written, struct stat& named)
{
    struct stat info {};
    if (::fstat(written, &info) != 0)
        return SaveStep::Failure(errno);
    if (::fstatat(location.Folder.get(), location.Name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? SaveStep{SaveStep::Outcome::ReplacedMeanwhile} : SaveStep::Failure(errno);
    return info.st_nlink > 0 && IsSameInode(info, named) ? SaveStep{} : SaveStep{SaveStep::Outcome::ReplacedMeanwhile};
}

// Whether the name still leads to the file as the save opened it, unchanged: another program
// may have replaced, removed or written it while the replacement was being made.
SaveStep StillAsOpened(const FileLocation& location, const RegularFile& existing)
{
    struct stat now {};
    struct stat named {};
    if (::fstat(existing.Fd.get(), &now) != 0)
        return SaveStep::Failure(errno);
    const SaveStep found = FoundAtName(location, existing.Fd.get(), named);
    if (!found.IsDone())
        return found;
    return IsFileAsSeen(now, WithFile({}, existing.Info)) ? SaveStep{} : SaveStep{SaveStep::Outcome::ReplacedMeanwhile};
}

// A file made again after another program removed it gets back its owner and group where the
// saver may give them, and its permissions; the group's permissions only with its group, so it
// is never more open than it was.
bool GiveBackModeAndOwner(int fd, const FileOrigin& lost)
{
    mode_t mode = lost.FileMode & 0777;
    if (::fchown(fd, lost.FileOwner, lost.FileGroup) != 0 && ::fchown(fd, uid_t(-1), lost.FileGroup) != 0)
        mode &= ~mode_t(S_IRWXG);
    return ::fchmod(fd, mode) == 0;
}

// lost is what a file that is to be made again had; without it, the name is new.
SaveStep SaveNewFile(const FileLocation& location, const QByteArray& bytes, const FileOrigin* lost, struct stat& named,
                     FileWork* work)
{
    // A new name gets what any new file of the user gets.
    std::optional<TemporaryFile> file =
        TemporaryFile::Create(location.Folder.get(), location.Name, lost ? 0600 : 0666);
    if (!file || !WriteAndSync(*file, bytes, work) || (lost && !GiveBackModeAndOwner(file->get(), *lost))
        || !CloseChecked(file->get()) || !GoOn(work) || !file->LinkAsNew())
        return SaveStep::Failure(errno);
    SyncFolder(location.Folder.get());
    return FoundAtName(location, file->get(), named);
}

SaveStep ReplaceFile(const FileLocation& location, const RegularFile& existing, const QByteArray& bytes,
                     struct stat& named, FileWork* work)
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
    // Another name may have been linked to the file meanwhile. A file with no name left was
    // removed or replaced by another program, and writing into it would save into nothing.
    struct stat now {};
    if (::fstat(existing.Fd.get(), &now) != 0)
        return ReplaceFailed(errno);
    if (now.st_nlink > 1)
        return {SaveStep::Outcome::InPlaceInstead};
    if (const SaveStep still = StillAsOpened(location, existing); !still.IsDone())
        return still;
    if (!GoOn(work))
        return SaveStep::Failure(errno);
    if (!file->Replace())
        return ReplaceFailed(errno);
    SyncFolder(location.Folder.get());
    return FoundAtName(location, file->get(), named);
}

// A replacement that failed for a reason that says nothing certain about the file itself (a
// network folder's server may call its full disk an I/O error) leaves writing in place, whose
// failures put the file back as it was.
SaveStep SaveExistingFile(const FileLocation& location, const RegularFile& existing, bool readable,
                          const QByteArray& bytes, struct stat& named, FileWork* work)
{
    // Two copies of the program saving one file at once would each leave half of it, or one of
    // them an edit in a file no longer at the path.
    if (TryLock(existing.Fd.get()) == Lock::HeldElsewhere)
        return {SaveStep::Outcome::SavedElsewhere};
    if (readable && HoldsAlready(existing, bytes, work))
        return FoundAtName(location, existing.Fd.get(), named);
    if (!GoOn(work))
        return SaveStep::Failure(errno);
    int replacementError = 0;
    if (existing.Info.st_nlink == 1 && !FolderKeepsItsNames(location.Folder.get())) {
        const SaveStep replaced = ReplaceFile(location, existing, bytes, named, work);
        if (replaced.Result == SaveStep::Outcome::Failed && replaced.Error != ECANCELED && readable)
            replacementError = replaced.Error;
        else if (replaced.Result != SaveStep::Outcome::InPlaceInstead)
            return replaced;
    }
    if (!readable)
        return SaveStep::Failure(EACCES);
    if (const SaveStep still = StillAsOpened(location, existing); !still.IsDone())
        return still;
    SaveStep written = WriteChangedBytes(existing.Fd.get(), bytes, work);
    if (!written.IsDone()) {
        written.ReplacementError = replacementError;
        return written;
    }
    return FoundAtName(location, existing.Fd.get(), named);
}

} // namespace

// Not QSaveFile: it hands the file to the saver, drops its access list, attributes and hard
// links, and knows no folder held since the open, nor names that are not text.
RomWriteResult WriteRomFile(const QByteArray& path, const QByteArray& bytes, const std::optional<FileOrigin>& expected,
                            FileWork* work)
{
    const auto failure = [](const QString& reason) { return RomWriteResult{false, reason, {}}; };
    std::optional<FileLocation> location = LocateFile(path);
    if (!location)
        return failure(SystemReason(errno));
    const FileOrigin now = FolderOrigin(*location);
    if (expected && (expected->FolderDevice != now.FolderDevice || expected->FolderInode != now.FolderInode))
        return failure(QStringLiteral("Its path now leads to another folder than when it was opened or saved."));
    if (now.WasSymbolicLink) {
        if (expected && !expected->WasSymbolicLink)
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
    if (!existing.IsOpen() && existing.Error != ENOENT)
        return failure(existing.Reason());
    // What the user agreed to write over is still what is there, or nothing is written.
    if (expected && (existing.IsOpen() ? !IsFileAsSeen(existing.Info, *expected) : expected->FileExists))
        return failure(SaveStep{SaveStep::Outcome::ReplacedMeanwhile}.Reason());
    // Whichever way the save goes, and before it makes a temporary file of its own, it removes
    // what killed saves of this file left behind.
    RemoveStaleTemporaryFiles(location->Folder.get(), location->Name);
    // A file that was there when the document was opened or saved, and is gone, is made again.
    const FileOrigin* lost = expected && expected->FileMode != 0 ? &*expected : nullptr;
    struct stat named {};
    if (!GoOn(work))
        return failure(SystemReason(errno));
    const SaveStep saved = existing.IsOpen() ? SaveExistingFile(*location, existing, readable, bytes, named, work)
                                             : SaveNewFile(*location, bytes, lost, named, work);
    if (!saved.IsDone())
        return failure(saved.Reason());
    return {true, {}, WithFile(now, named)};
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "CellGrid.h"
#include "Desktop.h"
#include "FileWorkRunner.h"
#include "RomFile.h"
#include "SaveAnnouncement.h"
#include "SaveCheck.h"
#include "ScreenReader.h"
#include "StartupRules.h"

#include <QDir>
#include <QFile>

namespace {

// For messages only: decoding turns the system's path bytes into text, while the reading and
// writing below keep using the bytes themselves.
QString ShownPath(const QByteArray& path)
{
    return QDir::toNativeSeparators(QFile::decodeName(path));
}

QString FailureText(const QString& action, const QByteArray& path, const QString& reason)
{
    // All three texts go in with one call, so a file name that itself contains %3 is shown as it
    // is rather than replaced by the reason.
    return QStringLiteral("%1 %2.\n\n%3").arg(action, ShownPath(path), ErrorBoxText(reason));
}

// What Save asks before it writes over a file that is no longer the one opened or last saved.
QString SaveQuestion(const QByteArray& path, const SaveCheck& check)
{
    switch (check.Result) {
    case SaveCheck::Outcome::Unchanged:
        break;
    case SaveCheck::Outcome::ChangedByAnotherProgram:
        return QStringLiteral("%1 has been changed by another program since it was opened or saved. Save over it?")
            .arg(ShownPath(path));
    case SaveCheck::Outcome::NoLongerExists:
        return QStringLiteral("%1 no longer exists. Save it again?").arg(ShownPath(path));
    case SaveCheck::Outcome::OtherFolder: {
        // An empty folder path stands for the current folder, which is spelled out so that the
        // question never names a blank.
        const QString folder = check.FolderPath.isEmpty() ? QDir::toNativeSeparators(QDir::currentPath())
                                                          : ShownPath(check.FolderPath);
        return QStringLiteral("The folder %1 is not the one the file was opened from. Save there?").arg(folder);
    }
    }
    return {};
}

QString WorkText(const QString& action, const QByteArray& path)
{
    return QStringLiteral("%1 %2...").arg(action, QFile::decodeName(FileNamePart(path)));
}

} // namespace

// Returns true only once the new file is in the document. A cancelled, missing or failed read
// returns before anything is changed, so the file open until then stays as it was.
bool TForm1::OpenRom(const QByteArray& path)
{
    std::optional<RomReadResult> opened =
        RunFileWork(this, path, WorkText(QStringLiteral("Opening"), path),
                    [path](FileWork& progress) { return ReadRomFile(path, &progress); });
    if (!opened)
        return false;
    RomReadResult& read = *opened;
    switch (read.Result) {
    // Ends without an error box, unlike Failed; the caller learns of it only from the false.
    case RomReadResult::Outcome::Missing:
        return false;
    case RomReadResult::Outcome::Failed:
        m_desktop.ShowError(this, FailureText(QStringLiteral("Could not open"), path, read.Error));
        return false;
    case RomReadResult::Outcome::Loaded:
        break;
    }
    // An open shows the first page; the view moves first so that the document's views, told at
    // once, already read the page they will show.
    m_view.ViewAddress = 0;
    m_document.Adopt(path, std::move(read.Bytes), read.Origin);
    // Forgotten so that SayGridNews has no earlier page or byte from the previous file to compare
    // the new one with.
    m_gridShown.reset();
    UpdateScrollRange();
    ScrollTo(0);
    // Has to follow Adopt, since m_state reads the document and the caption is made from its file
    // name.
    ShowCaption(MainCaption(m_state.FileName));
    UpdateActions();
    return true;
}

void TForm1::ActFileOpenExecute()
{
    const auto path = m_desktop.ChooseRomToOpen(this, FolderPart(m_state.FilePath), m_lastOpenChoice);
    if (!path)
        return;
    // Kept before the file is read, so the next dialog is given this choice even when opening
    // fails.
    m_lastOpenChoice = *path;
    OpenRom(*path);
}

void TForm1::ActFileSaveExecute()
{
    if (m_state.FilePath.isEmpty() || !m_state.HasData())
        return;
    // Path and origin are copied out of m_state, so the check, the question and the write all work
    // from the same values.
    const QByteArray path = m_state.FilePath;
    std::optional<FileOrigin> expected = m_state.Origin;
    // Without a recorded origin there is nothing to compare the file with, so the save goes ahead
    // unasked.
    if (expected) {
        const std::optional<SaveCheck> check =
            RunFileWork(this, path, WorkText(QStringLiteral("Saving"), path),
                        [path, origin = *expected](FileWork&) { return CheckSaveTarget(path, origin); });
        if (!check)
            return;
        if (check->Result != SaveCheck::Outcome::Unchanged) {
            if (!m_desktop.AskYesNo(this, SaveQuestion(path, *check)))
                return;
            // The user agreed to replace the file as the check found it, so that state, not the
            // outdated origin, goes to the write.
            expected = check->Found;
        }
    }
    const std::optional<RomWriteResult> written = SaveTo(path, expected);
    // Only a completed write moves the origin on; after a failure the next Save still compares
    // with the old one.
    if (written && written->Written)
        m_document.RememberOrigin(written->Origin);
    if (written)
        AnnounceSaved(SaveCommand::Save, written->Written);
}

void TForm1::ActFileSaveAsExecute()
{
    if (!m_state.HasData())
        return;
    const auto path =
        m_desktop.ChooseRomToSave(this, FolderPart(m_state.FilePath), m_lastSaveChoice, m_state.FilePath);
    if (!path)
        return;
    m_lastSaveChoice = *path;
    // The user chose this name just now, so it may lead anywhere, through a link too; later saves
    // hold on to where it led.
    const std::optional<RomWriteResult> written = SaveTo(*path, std::nullopt);
    // Cancelled: the document keeps its old name and origin.
    if (!written)
        return;
    // A failed write also takes the new name, but with no origin. The rename comes before the
    // announcement, which reads the file name from m_state.
    m_document.Rename(*path, written->Written ? std::optional(written->Origin) : std::nullopt);
    AnnounceSaved(SaveCommand::SaveAs, written->Written);
}

// After the save's progress window or error box, once the window is back.
void TForm1::AnnounceSaved(SaveCommand command, bool written)
{
    if (const auto text = SaveAnnouncement(command, written, m_state.FileName))
        ScreenReader::Voice().SayOnceActive(*ImageRom, *text);
}

std::optional<RomWriteResult> TForm1::SaveTo(const QByteArray& path, const std::optional<FileOrigin>& origin)
{
    // The work carries its own copy of the bytes. RomData is dereferenced unchecked, so callers
    // must test HasData first, as both save commands do.
    std::optional<RomWriteResult> written =
        RunFileWork(this, path, WorkText(QStringLiteral("Saving"), path),
                    [path, bytes = *m_state.RomData, origin](FileWork& progress) {
                        return WriteRomFile(path, bytes, origin, &progress);
                    });
    if (written && !written->Written)
        m_desktop.ShowError(this, FailureText(QStringLiteral("Could not save"), path, written->Error));
    return written;
}

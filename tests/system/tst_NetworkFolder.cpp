// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RomFile.h"
#include "SaveCheck.h"
#include "ScratchFiles.h"
#include "SshfsMount.h"

#include <QTest>

#include <sys/statvfs.h>

// Saves into a network folder, sshfs to an OpenSSH server on this machine: two copies of the
// program on one file, a folder mounted again, a server disk too full for a second copy.
class tst_NetworkFolder : public QObject {
    Q_OBJECT
private slots:
    void secondCopySavingLaterIsAsked();
    void remountedFolderIsAsked();
    void fullServerDiskSavesInPlace();
};

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

// Two copies open the file; the first saves, and a second later the second one's Save finds the
// file changed: told only of what it opened, its save writes nothing and keeps the first's edit.
void tst_NetworkFolder::secondCopySavingLaterIsAsked()
{
    const SshfsMount mount;
    if (mount.Path().isEmpty())
        QSKIP(qPrintable(mount.SkipReason()));
    const QByteArray path = Native(mount.FilePath(QStringLiteral("game.nes")));
    QVERIFY(WriteScratchFile(path, CountingBytes(100 * 1024)));
    const RomReadResult first = ReadRomFile(path);
    const RomReadResult second = ReadRomFile(path);
    QCOMPARE(second.Result, RomReadResult::Outcome::Loaded);

    const QByteArray firstEdit = CountingBytes(100 * 1024, 1);
    const RomWriteResult firstSave = WriteRomFile(path, firstEdit, first.Origin);
    QVERIFY2(firstSave.Written, qPrintable(firstSave.Error));
    QTest::qSleep(1000);
    const SaveCheck check = CheckSaveTarget(path, second.Origin);
    QCOMPARE(check.Result, SaveCheck::Outcome::ChangedByAnotherProgram);
    const RomWriteResult secondSave = WriteRomFile(path, CountingBytes(100 * 1024, 2), second.Origin);
    QVERIFY(!secondSave.Written);
    QCOMPARE(ScratchContents(Native(mount.ServedPath(QStringLiteral("game.nes")))), firstEdit);
    QCOMPARE(CheckSaveTarget(path, firstSave.Origin).Result, SaveCheck::Outcome::Unchanged);
}

// The same server folder mounted again has another device number: the check names the folder,
// a save told only of the old mount is refused as before, and once the user agreed it saves.
void tst_NetworkFolder::remountedFolderIsAsked()
{
    SshfsMount mount;
    if (mount.Path().isEmpty())
        QSKIP(qPrintable(mount.SkipReason()));
    const QByteArray path = Native(mount.FilePath(QStringLiteral("game.nes")));
    QVERIFY(WriteScratchFile(path, CountingBytes(4096)));
    const RomReadResult opened = ReadRomFile(path);
    QVERIFY2(mount.Remount(), qPrintable(mount.SkipReason()));

    const SaveCheck check = CheckSaveTarget(path, opened.Origin);
    QCOMPARE(check.Result, SaveCheck::Outcome::OtherFolder);
    QCOMPARE(check.FolderPath, Native(mount.Path()));
    const QByteArray document = CountingBytes(4096, 3);
    QCOMPARE(WriteRomFile(path, document, opened.Origin).Error,
             QStringLiteral("Its path now leads to another folder than when it was opened or saved."));
    const RomWriteResult agreed = WriteRomFile(path, document, check.Found);
    QVERIFY2(agreed.Written, qPrintable(agreed.Error));
    QCOMPARE(ScratchContents(Native(mount.ServedPath(QStringLiteral("game.nes")))), document);
}

// With less room left on the server than a second copy needs, sshfs reports the failed write of
// the replacement as an I/O error; the save then writes the changed bytes in place, which needs
// no room, and nothing is left beside the file.
void tst_NetworkFolder::fullServerDiskSavesInPlace()
{
    const SshfsMount mount(16);
    if (mount.Path().isEmpty())
        QSKIP(qPrintable(mount.SkipReason()));
    const qsizetype size = 6 * 1024 * 1024;
    const QByteArray served = Native(mount.ServedPath(QStringLiteral("game.nes")));
    QVERIFY(WriteScratchFile(served, CountingBytes(size)));
    struct statvfs room {};
    QCOMPARE(::statvfs(Native(mount.ServedPath(QString())).constData(), &room), 0);
    const qint64 fill = qint64(room.f_bavail) * qint64(room.f_frsize) - 2 * 1024 * 1024;
    QVERIFY(WriteScratchFile(Native(mount.ServedPath(QStringLiteral("filler"))), QByteArray(qsizetype(fill), 'f')));

    const QByteArray path = Native(mount.FilePath(QStringLiteral("game.nes")));
    const RomReadResult opened = ReadRomFile(path);
    QCOMPARE(opened.Result, RomReadResult::Outcome::Loaded);
    QByteArray document = opened.Bytes;
    for (qsizetype at = 0; at < document.size(); at += 100000)
        document[at] = char(~document[at]);
    const RomWriteResult written = WriteRomFile(path, document, opened.Origin);
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(ScratchContents(served), document);
    QCOMPARE(QDir(mount.ServedPath(QString())).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), QStringLiteral("game.nes")}));
}

QTEST_GUILESS_MAIN(tst_NetworkFolder)
#include "tst_NetworkFolder.moc"

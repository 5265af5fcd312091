// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ChildReport.h"
#include "RomFile.h"
#include "SaveCheck.h"
#include "SaveFolder.h"
#include "ScratchFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Saves of a file another program changes, replaces or deletes: before the save, which Save asks
// about, and while it runs, which the save must report rather than leave the edit in no file.
class tst_ChangedFile : public QObject {
    Q_OBJECT
private slots:
    void init() { m_dir = std::make_unique<SaveFolder>(); }
    void cleanup() { m_dir.reset(); }
    void checkTellsWhatChanged_data();
    void checkTellsWhatChanged();
    void saveRemembersTheFileItWrote();
    void heldSaveReportsWhatHappened_data();
    void heldSaveReportsWhatHappened();
    void fileMadeAgainKeepsItsMode_data();
    void fileMadeAgainKeepsItsMode();

private:
    std::unique_ptr<SaveFolder> m_dir;
};

namespace {

const QString ReplacedMeanwhile = QStringLiteral(
    "Another program changed, replaced or deleted it while it was being saved, so it does not hold the edit.");

struct stat Lstat(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

// Another program's file, made beside the game and moved over it, as `mv new game.nes` does.
void ReplaceWith(const QByteArray& path, const QByteArray& bytes)
{
    const QByteArray other = path + ".other";
    QVERIFY(WriteScratchFile(other, bytes));
    QCOMPARE(::rename(other.constData(), path.constData()), 0);
}

} // namespace

// What the check finds after another program did something to the file since it was opened, and
// what a save told only of the opened file does then: it writes nothing but refuses, in words,
// and leaves the other program's work. Told of what the check found, as after the user agreed,
// it saves.
void tst_ChangedFile::checkTellsWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<SaveCheck::Outcome>("found");
    // The refusal of a save told only of the opened file; empty where it saves.
    QTest::addColumn<QString>("refusal");
    using Outcome = SaveCheck::Outcome;
    QTest::newRow("left alone") << "none" << Outcome::Unchanged << QString();
    QTest::newRow("bytes appended") << "append" << Outcome::ChangedByAnotherProgram << ReplacedMeanwhile;
    QTest::newRow("cut short") << "truncate" << Outcome::ChangedByAnotherProgram << ReplacedMeanwhile;
    QTest::newRow("rewritten, same size") << "rewrite" << Outcome::ChangedByAnotherProgram << ReplacedMeanwhile;
    QTest::newRow("replaced by another file") << "replace" << Outcome::ChangedByAnotherProgram << ReplacedMeanwhile;
    QTest::newRow("permissions changed") << "chmod" << Outcome::ChangedByAnotherProgram << ReplacedMeanwhile;
    QTest::newRow("deleted") << "delete" << Outcome::NoLongerExists << ReplacedMeanwhile;
    QTest::newRow("its folder swapped for another")
        << "folder" << Outcome::OtherFolder
        << QStringLiteral("Its path now leads to another folder than when it was opened or saved.");
    // Refused by the save itself, whatever the user would answer.
    QTest::newRow("became a link") << "link" << Outcome::Unchanged
                                   << QStringLiteral("It has become a symbolic link since it was opened or saved.");
    QTest::newRow("became a FIFO") << "fifo" << Outcome::Unchanged << QStringLiteral("It is not a regular file.");
}

void tst_ChangedFile::checkTellsWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(SaveCheck::Outcome, found);
    QFETCH(QString, refusal);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("roms")));
    const QByteArray path = m_dir->Native(QStringLiteral("roms/game.nes"));
    const QByteArray original = CountingBytes(4096, 1);
    QVERIFY(WriteScratchFile(path, original));
    QCOMPARE(::chmod(path.constData(), 0640), 0);
    const RomReadResult opened = ReadRomFile(path);
    QCOMPARE(opened.Result, RomReadResult::Outcome::Loaded);
    // The system's clock for change times moves in ticks of a few milliseconds.
    QTest::qSleep(20);

    if (change == QLatin1String("append")) {
        QVERIFY(WriteScratchFile(path, original + "more"));
    } else if (change == QLatin1String("truncate")) {
        QCOMPARE(::truncate(path.constData(), 1000), 0);
    } else if (change == QLatin1String("rewrite")) {
        QVERIFY(WriteScratchFile(path, CountingBytes(4096, 2)));
    } else if (change == QLatin1String("replace")) {
        ReplaceWith(path, CountingBytes(4096, 3));
    } else if (change == QLatin1String("chmod")) {
        QCOMPARE(::chmod(path.constData(), 0600), 0);
    } else if (change == QLatin1String("delete")) {
        QCOMPARE(::unlink(path.constData()), 0);
    } else if (change == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir->path()).rename(QStringLiteral("roms"), QStringLiteral("old")));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("roms")));
        QVERIFY(WriteScratchFile(path, original));
    } else if (change == QLatin1String("link")) {
        QVERIFY(WriteScratchFile(m_dir->Native(QStringLiteral("victim.txt")), "keep me"));
        QCOMPARE(::unlink(path.constData()), 0);
        QCOMPARE(::symlink("../victim.txt", path.constData()), 0);
    } else if (change == QLatin1String("fifo")) {
        QCOMPARE(::unlink(path.constData()), 0);
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    }
    const QByteArray left = ScratchContents(path);

    const SaveCheck check = CheckSaveTarget(path, opened.Origin);
    QCOMPARE(check.Result, found);
    QCOMPARE(check.FolderPath, m_dir->Native(QStringLiteral("roms")));
    const QByteArray document = CountingBytes(5000, 9);
    const RomWriteResult stale = WriteRomFile(path, document, opened.Origin);
    QCOMPARE(stale.Written ? QString() : stale.Error, refusal);
    if (!refusal.isEmpty()) {
        QCOMPARE(ScratchContents(path), left);
        QCOMPARE(ScratchContents(m_dir->Native(QStringLiteral("victim.txt"))), change == QLatin1String("link") ? "keep me" : "<unreadable>");
    }
    if (found == SaveCheck::Outcome::Unchanged)
        return;

    const RomWriteResult agreed = WriteRomFile(path, document, check.Found);
    QVERIFY2(agreed.Written, qPrintable(agreed.Error));
    QCOMPARE(ScratchContents(path), document);
    QCOMPARE(CheckSaveTarget(path, agreed.Origin).Result, SaveCheck::Outcome::Unchanged);
}

// After each way a save goes, the path leads to the file it remembers, so the next Save asks
// nothing; another program's change after it is seen again.
void tst_ChangedFile::saveRemembersTheFileItWrote()
{
    const QByteArray path = m_dir->Native(QStringLiteral("game.nes"));
    QVERIFY(WriteScratchFile(path, CountingBytes(3000)));
    RomReadResult opened = ReadRomFile(path);
    RomWriteResult replaced = WriteRomFile(path, CountingBytes(3000, 1), opened.Origin);
    QVERIFY2(replaced.Written, qPrintable(replaced.Error));
    QVERIFY(Lstat(path).st_ino != opened.Origin.FileInode);
    QCOMPARE(CheckSaveTarget(path, replaced.Origin).Result, SaveCheck::Outcome::Unchanged);

    QCOMPARE(::link(path.constData(), m_dir->Native(QStringLiteral("second-name.nes")).constData()), 0);
    const SaveCheck linked = CheckSaveTarget(path, replaced.Origin);
    QCOMPARE(linked.Result, SaveCheck::Outcome::ChangedByAnotherProgram);
    const RomWriteResult inPlace = WriteRomFile(path, CountingBytes(3000, 2), linked.Found);
    QVERIFY2(inPlace.Written, qPrintable(inPlace.Error));
    QCOMPARE(Lstat(path).st_ino, replaced.Origin.FileInode);
    QCOMPARE(CheckSaveTarget(path, inPlace.Origin).Result, SaveCheck::Outcome::Unchanged);
    const RomWriteResult same = WriteRomFile(path, CountingBytes(3000, 2), inPlace.Origin);
    QVERIFY2(same.Written, qPrintable(same.Error));
    QCOMPARE(CheckSaveTarget(path, same.Origin).Result, SaveCheck::Outcome::Unchanged);

    const QByteArray fresh = m_dir->Native(QStringLiteral("fresh.nes"));
    const RomWriteResult savedAs = WriteRomFile(fresh, CountingBytes(10), std::nullopt);
    QVERIFY2(savedAs.Written, qPrintable(savedAs.Error));
    QCOMPARE(CheckSaveTarget(fresh, savedAs.Origin).Result, SaveCheck::Outcome::Unchanged);
    QTest::qSleep(20);
    QVERIFY(WriteScratchFile(fresh, CountingBytes(10, 4)));
    QCOMPARE(CheckSaveTarget(fresh, savedAs.Origin).Result, SaveCheck::Outcome::ChangedByAnotherProgram);
}

// A second copy of the program saves while strace holds it in its first fsync: of the
// replacement, or of the file itself where a second name makes it save in place. Meanwhile
// another program replaces or deletes the file: the held save must then say the file does not
// hold its edit, and leave what the other program left. A save by yet another copy must not go
// through while the held one runs.
void tst_ChangedFile::heldSaveReportsWhatHappened_data()
{
    QTest::addColumn<bool>("hardLinked");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("outcome");
    for (const bool linked : {false, true}) {
        const char* way = linked ? "in place" : "replaced";
        QTest::addRow("%s, left alone", way) << linked << "nothing" << "written";
        QTest::addRow("%s, replaced by another file", way) << linked << "replace" << ReplacedMeanwhile;
        QTest::addRow("%s, deleted", way) << linked << "delete" << ReplacedMeanwhile;
        // The held save holds its file's lock, so the other copy is turned away.
        QTest::addRow("%s, saved by another copy", way) << linked << "save" << "written";
    }
}

void tst_ChangedFile::heldSaveReportsWhatHappened()
{
    QFETCH(bool, hardLinked);
    QFETCH(QString, meanwhile);
    QFETCH(QString, outcome);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed (scripts/setup installs it)");
    const QByteArray path = m_dir->Native(QStringLiteral("game.nes"));
    const QByteArray original = CountingBytes(64 * 1024, 5);
    QVERIFY(WriteScratchFile(path, original));
    if (hardLinked)
        QCOMPARE(::link(path.constData(), m_dir->Native(QStringLiteral("second-name.nes")).constData()), 0);

    QProcess saver;
    // LeakSanitizer cannot look for leaks in a traced process, and would end the saver failing.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    saver.setProcessEnvironment(environment);
    saver.start(strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                         QStringLiteral("-e"), QStringLiteral("trace=fsync"), QStringLiteral("-e"),
                         QStringLiteral("inject=fsync:delay_enter=2000000"), QStringLiteral("--"),
                         QStringLiteral(TINTWRIGHT_HELD_SAVER), QFile::decodeName(path)});
    QVERIFY(saver.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!saver.canReadLine() && saver.state() == QProcess::Running && waited.elapsed() < 30000)
        saver.waitForReadyRead(100);
    const QByteArray opened = saver.readLine().trimmed();
    if (!opened.startsWith("opened ")) {
        saver.waitForFinished();
        QSKIP(qPrintable(QStringLiteral("strace cannot hold a process here: ") + QString::fromLocal8Bit(saver.readAllStandardError())));
    }
    // The saver's thread is stopped at the entry of fsync until strace lets it go on.
    const QString syscallFile = QStringLiteral("/proc/%1/syscall").arg(QString::fromLatin1(opened.mid(7)));
    const QByteArray fsyncNumber = QByteArray::number(SYS_fsync) + ' ';
    bool held = false;
    while (!held && waited.elapsed() < 30000) {
        QFile syscall(syscallFile);
        held = syscall.open(QIODevice::ReadOnly) && syscall.readAll().startsWith(fsyncNumber);
        if (!held)
            QTest::qSleep(5);
    }
    QVERIFY2(held, "the saver never came to its fsync");

    const QByteArray others = CountingBytes(64 * 1024, 7);
    if (meanwhile == QLatin1String("replace"))
        ReplaceWith(path, others);
    else if (meanwhile == QLatin1String("delete"))
        QCOMPARE(::unlink(path.constData()), 0);
    else if (meanwhile == QLatin1String("save"))
        QCOMPARE(WriteRomFile(path, others, ReadRomFile(path).Origin).Error,
                 QStringLiteral("Another copy of the program is saving it right now."));
    QVERIFY(saver.waitForFinished(60000));
    QVERIFY2(saver.exitStatus() == QProcess::NormalExit && saver.exitCode() == 0,
             saver.readAllStandardError().constData());
    QCOMPARE(QString::fromLocal8Bit(saver.readAllStandardOutput()).trimmed(), outcome);

    QByteArray document = original;
    document[0] = char(~document[0]);
    const QByteArray expected = outcome == QLatin1String("written")   ? document
                              : meanwhile == QLatin1String("delete")  ? QByteArray("<unreadable>")
                                                                      : others;
    QCOMPARE(ScratchContents(path), expected);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".tintwright-")), QStringList());
}

// Deleted since it was opened and saved again once the user agreed, a file gets back the mode it
// had whatever the umask, and as root its owner and group. A saver who may not give it its group
// takes the group's permissions away rather than hand them to a group of its own.
void tst_ChangedFile::fileMadeAgainKeepsItsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");
    QTest::addColumn<bool>("saverIsOwner");
    QTest::addColumn<int>("madeMode");
    QTest::newRow("private") << 0600 << false << false << 0600;
    QTest::newRow("group may read") << 0640 << false << false << 0640;
    QTest::newRow("others may read, group not") << 0604 << false << false << 0604;
    QTest::newRow("all may write") << 0666 << false << false << 0666;
    QTest::newRow("another user's, saved as root") << 0640 << true << false << 0640;
    QTest::newRow("saved by its owner, outside its group") << 0660 << true << true << 0600;
}

void tst_ChangedFile::fileMadeAgainKeepsItsMode()
{
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    QFETCH(bool, saverIsOwner);
    QFETCH(int, madeMode);
    const uid_t owner = 4321;
    const gid_t group = 8765;
    if (otherOwner && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QByteArray path = m_dir->Native(QStringLiteral("game.nes"));
    QVERIFY(WriteScratchFile(path, CountingBytes(100)));
    QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
    if (otherOwner)
        QCOMPARE(::chown(path.constData(), owner, group), 0);
    const RomReadResult opened = ReadRomFile(path);
    QCOMPARE(::unlink(path.constData()), 0);
    const SaveCheck check = CheckSaveTarget(path, opened.Origin);
    QCOMPARE(check.Result, SaveCheck::Outcome::NoLongerExists);

    const QByteArray document = CountingBytes(200, 3);
    const std::optional<QByteArray> report = ReportFromChild([&] {
        ::umask(022);
        if (saverIsOwner
            && (::chmod(QFile::encodeName(m_dir->path()).constData(), 0777) != 0 || ::setgroups(0, nullptr) != 0
                || ::setresgid(owner, owner, owner) != 0 || ::setresuid(owner, owner, owner) != 0))
            ::_exit(2);
        const RomWriteResult written = WriteRomFile(path, document, check.Found);
        return written.Written ? QByteArray("written") : written.Error.toUtf8();
    });
    QVERIFY(report);
    QCOMPARE(*report, QByteArray("written"));
    QCOMPARE(ScratchContents(path), document);
    const struct stat made = Lstat(path);
    QCOMPARE(int(made.st_mode & 07777), madeMode);
    QCOMPARE(made.st_uid, otherOwner ? owner : ::geteuid());
    QCOMPARE(made.st_gid, otherOwner && !saverIsOwner ? group : saverIsOwner ? owner : ::getegid());
}

QTEST_GUILESS_MAIN(tst_ChangedFile)
#include "tst_ChangedFile.moc"

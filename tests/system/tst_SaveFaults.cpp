// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ChildReport.h"
#include "FileFaults.h"
#include "RomFile.h"
#include "SaveFolder.h"
#include "ScratchFiles.h"
#include "SystemCallFaults.h"

#include <QDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

// A save that fails at any point, through either path, leaves the file exactly as it was and the
// folder as it was; a replacement that cannot be made goes in place instead.
class tst_SaveFaults : public QObject {
    Q_OBJECT
private slots:
    void init() { m_dir = std::make_unique<SaveFolder>(); }
    void cleanup() { m_dir.reset(); }
    void failedSaveLeavesFileAsItWas_data();
    void failedSaveLeavesFileAsItWas();
    void failedReplacementStep_data();
    void failedReplacementStep();
    void inPlaceFailuresSayWhatHappened();
    void inPlaceSaveShortOfMemoryTouchesNothing();

private:
    std::unique_ptr<SaveFolder> m_dir;
};

// A second name for the file makes the save write in place; without one the file is replaced.
// The document differs from the file every 10,000 bytes, so the in-place save writes many runs
// and a failing write can come in the middle of them.
void tst_SaveFaults::failedSaveLeavesFileAsItWas_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<int>("failingSync");
    QTest::addColumn<int>("failingWrite");
    const int large = 256 * 1024;
    const int small = 100 * 1024;
    QTest::newRow("in place, sync fails") << true << large << large << 1 << 0;
    QTest::newRow("in place, shorter document, sync fails") << true << large << small << 1 << 0;
    QTest::newRow("in place, longer document, sync fails") << true << small << large << 1 << 0;
    QTest::newRow("in place, first write fails") << true << large << large << 0 << 1;
    QTest::newRow("in place, tenth write fails") << true << large << large << 0 << 10;
    QTest::newRow("in place, longer document, added bytes fail") << true << small << large << 0 << 1;
    QTest::newRow("in place, longer document, a change fails") << true << small << large << 0 << 4;
    QTest::newRow("replaced, sync fails") << false << large << large << 1 << 0;
    QTest::newRow("replaced, write fails") << false << large << small << 0 << 1;
    QTest::newRow("replaced, longer document, write fails") << false << small << large << 0 << 1;
}

void tst_SaveFaults::failedSaveLeavesFileAsItWas()
{
    QFETCH(bool, inPlace);
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    QFETCH(int, failingSync);
    QFETCH(int, failingWrite);
    const QByteArray path = m_dir->Native(QStringLiteral("game.nes"));
    const QByteArray original = CountingBytes(oldSize, 3);
    QVERIFY(WriteScratchFile(path, original));
    if (inPlace)
        QCOMPARE(::link(path.constData(), m_dir->Native(QStringLiteral("other-name.nes")).constData()), 0);
    const struct stat before = Stat(path);
    const QStringList entries = m_dir->Entries();
    QByteArray document = CountingBytes(newSize, 3);
    for (int at = 0; at < newSize; at += 10000)
        document[at] = char(~document[at]);

    RomWriteResult written;
    {
        const SystemCallFaults::Disarm disarm;
        // A replacement the disk has no room for is written in place instead; a disk that goes on
        // failing fails the replacement and then the in-place save tried after it, and the box
        // names both.
        const int writeError = inPlace ? ENOSPC : EIO;
        SystemCallFaults::FailingSync = {failingSync, EIO, !inPlace};
        SystemCallFaults::FailingWrite = {failingWrite, writeError, !inPlace};
        written = WriteRomFile(path, document, std::nullopt);
        QVERIFY(SystemCallFaults::AllDue());
        QVERIFY(!written.Written);
        const QString reason = qt_error_string(failingSync ? EIO : writeError);
        QCOMPARE(written.Error,
                 inPlace ? reason
                         : QStringLiteral("Writing a replacement failed: %1. Writing it in place failed too: %1").arg(reason));
    }
    QCOMPARE(ScratchContents(path), original);
    const struct stat after = Stat(path);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_nlink, before.st_nlink);
    QCOMPARE(m_dir->Entries(), entries);

    // The same save without the fault goes through: the fault was what stopped it.
    QVERIFY(WriteRomFile(path, document, std::nullopt).Written);
    QCOMPARE(ScratchContents(path), document);
    QCOMPARE(Stat(path).st_ino == before.st_ino, inPlace);
}

// A step of the replacement that fails with an error saying no replacement can be made here
// (a full disk, a refused link or rename) writes the file in place instead, and so does one that
// says nothing certain about the file itself: a network folder's server may call its full disk
// an I/O error. A lock the file system cannot give writes in place too. Either way nothing is
// left in the folder.
void tst_SaveFaults::failedReplacementStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("hardLinked");
    // "replaced", "in place", or the error when the save fails.
    QTest::addColumn<QString>("outcome");
    const QString inPlace = QStringLiteral("in place");
    QTest::newRow("lock, no lock service") << "lock" << ENOLCK << false << inPlace;
    QTest::newRow("write, disk full") << "write" << ENOSPC << false << inPlace;
    QTest::newRow("write, quota") << "write" << EDQUOT << false << inPlace;
    QTest::newRow("write, size limit") << "write" << EFBIG << false << inPlace;
    QTest::newRow("link, disk full") << "link" << ENOSPC << false << inPlace;
    QTest::newRow("link, I/O error") << "link" << EIO << false << inPlace;
    QTest::newRow("rename, not permitted") << "rename" << EPERM << false << inPlace;
    QTest::newRow("rename, I/O error") << "rename" << EIO << false << inPlace;
    QTest::newRow("sync, I/O error") << "sync" << EIO << false << inPlace;
    QTest::newRow("close, lost write") << "close" << EIO << false << inPlace;
    QTest::newRow("in place, close, lost write") << "close" << EIO << true << qt_error_string(EIO);
}

void tst_SaveFaults::failedReplacementStep()
{
    QFETCH(QString, step);
    QFETCH(int, error);
    QFETCH(bool, hardLinked);
    QFETCH(QString, outcome);
    const QByteArray path = m_dir->Native(QStringLiteral("game.nes"));
    const QByteArray original = CountingBytes(100 * 1024, 5);
    QVERIFY(WriteScratchFile(path, original));
    if (hardLinked)
        QCOMPARE(::link(path.constData(), m_dir->Native(QStringLiteral("other-name.nes")).constData()), 0);
    const struct stat before = Stat(path);
    const QStringList entries = m_dir->Entries();
    QByteArray document = original;
    document[70000] = char(~document[70000]);

    RomWriteResult written;
    {
        const SystemCallFaults::Disarm disarm;
        const SystemCallFaults::Fault fault{1, error};
        // A file system without a lock service refuses every lock.
        if (step == QLatin1String("lock"))
            SystemCallFaults::FailingLock = {1, error, true};
        else if (step == QLatin1String("write"))
            SystemCallFaults::FailingWrite = fault;
        else if (step == QLatin1String("link"))
            SystemCallFaults::FailingLink = fault;
        else if (step == QLatin1String("rename"))
            SystemCallFaults::FailingRename = fault;
        else if (step == QLatin1String("sync"))
            SystemCallFaults::FailingSync = fault;
        else
            SystemCallFaults::FailingClose = fault;
        written = WriteRomFile(path, document, std::nullopt);
        QVERIFY2(SystemCallFaults::AllDue(), "the save never came to the failing step");
    }
    QCOMPARE(m_dir->Entries(), entries);
    const bool saved = outcome == QLatin1String("replaced") || outcome == QLatin1String("in place");
    QCOMPARE(written.Written ? QStringLiteral("saved") : written.Error, saved ? QStringLiteral("saved") : outcome);
    QCOMPARE(ScratchContents(path), saved ? document : original);
    QCOMPARE(Stat(path).st_ino == before.st_ino, outcome != QLatin1String("replaced"));
}

// A file that changes on disk during an in-place save and a system error that happens to be
// ESTALE (a network file system's stale handle) are two different failures, told apart.
void tst_SaveFaults::inPlaceFailuresSayWhatHappened()
{
    const QByteArray path = m_dir->Native(QStringLiteral("game.nes"));
    const QByteArray original = CountingBytes(256 * 1024, 8);
    QByteArray document = original;
    for (int at = 0; at < document.size(); at += 10000)
        document[at] = char(~document[at]);
    QVERIFY(WriteScratchFile(path, original));
    QCOMPARE(::link(path.constData(), m_dir->Native(QStringLiteral("other-name.nes")).constData()), 0);
    {
        const SystemCallFaults::Disarm disarm;
        SystemCallFaults::FailingWrite = {3, ESTALE};
        const RomWriteResult written = WriteRomFile(path, document, std::nullopt);
        QVERIFY(!written.Written);
        QCOMPARE(written.Error, qt_error_string(ESTALE));
    }
    QCOMPARE(ScratchContents(path), original);
    {
        const SystemCallFaults::Disarm disarm;
        // Another program cuts the file short as the save begins to write.
        SystemCallFaults::BeforeWrite = [](int fd) {
            SystemCallFaults::BeforeWrite = nullptr;
            QCOMPARE(::ftruncate(fd, 100 * 1024), 0);
        };
        const RomWriteResult written = WriteRomFile(path, document, std::nullopt);
        QVERIFY(!written.Written);
        QCOMPARE(written.Error, QStringLiteral("It changed on disk while it was being saved."));
    }
}

// Where every byte differs, the in-place save needs a copy of the whole file; a process that
// cannot have that much memory is told so before a single byte is written. The save runs in a
// child whose address space is limited to a little more than it already uses.
void tst_SaveFaults::inPlaceSaveShortOfMemoryTouchesNothing()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves far more address space than any limit this test could set");
#endif
    FileFaults faults(m_dir->path());
    const qint64 size = 256 * 1024 * 1024;
    const QString made = faults.SparseFile(size);
    if (made.isEmpty())
        QSKIP(qPrintable(faults.SkipReason()));
    const QByteArray path = QFile::encodeName(made);
    QCOMPARE(::link(path.constData(), m_dir->Native(QStringLiteral("other-name.nes")).constData()), 0);
    const struct stat before = Stat(path);

    const std::optional<QByteArray> report = ReportFromChild([&] {
        const QByteArray document(qsizetype(size), '\x01');
        LimitAddressSpace(64 * 1024 * 1024);
        const RomWriteResult written = WriteRomFile(path, document, std::nullopt);
        return written.Written ? QByteArray("written") : written.Error.toUtf8();
    });
    QVERIFY(report);
    QCOMPARE(QString::fromUtf8(*report),
             QStringLiteral("There is not enough memory to keep a copy of the 268,435,456 bytes the save would change."));
    const struct stat after = Stat(path);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // Still all hole: not a block was written.
    QCOMPARE(after.st_blocks, before.st_blocks);
}

QTEST_GUILESS_MAIN(tst_SaveFaults)
#include "tst_SaveFaults.moc"

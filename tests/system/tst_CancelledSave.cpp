// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileWork.h"
#include "HeldCalls.h"
#include "RomFile.h"
#include "SaveFolder.h"
#include "ScratchFiles.h"

#include <QDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <thread>

// A save cancelled while one of its system calls is held, as a stalled network folder holds it,
// leaves the file exactly as it was and no temporary file behind, whichever way it was going and
// whenever the held call returns; a cancelled open takes nothing.
class tst_CancelledSave : public QObject {
    Q_OBJECT
private slots:
    void init() { m_dir = std::make_unique<SaveFolder>(); }
    void cleanup()
    {
        HeldCall::Release();
        m_dir.reset();
    }
    void cancelledSaveLeavesFileAsItWas_data();
    void cancelledSaveLeavesFileAsItWas();
    void cancelledSaveAsMakesNoFile();
    void cancelledOpenTakesNothing();
    void saveGoesOnUntilCancelled();

private:
    std::unique_ptr<SaveFolder> m_dir;
};

namespace {

// Runs work on a thread of its own until the armed call holds it, cancels, lets the call go and
// waits for the work to end, as the window's Cancel leaves a held worker to finish by itself.
template <typename Result, typename Work>
std::optional<Result> CancelWhileHeld(FileWork& progress, Work work)
{
    std::optional<Result> result;
    std::atomic<bool> ended = false;
    std::thread worker([&] {
        result = work();
        ended = true;
    });
    const bool held = HeldCall::WaitUntilHeld([&] { return ended.load(); });
    progress.Cancel();
    HeldCall::Release();
    worker.join();
    if (!held)
        return std::nullopt;
    return result;
}

// The document differs from the file in one byte of every 10,000, so that an in-place save writes
// many runs and a held write can come in the middle of them.
QByteArray Edited(const QByteArray& file, int size)
{
    QByteArray document = CountingBytes(size);
    document.replace(0, std::min(file.size(), document.size()), file.left(document.size()));
    for (int i = 0; i < size; i += 10000)
        document[i] = char(~document[i]);
    return document;
}

} // namespace

// A second name for the file makes the save go in place; without one the file is replaced. The
// large sizes take several pieces of a write, so a cancel can come between them.
void tst_CancelledSave::cancelledSaveLeavesFileAsItWas_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<int>("which");
    const int large = 9 * 1024 * 1024;
    const int small = 100 * 1024;
    QTest::newRow("replaced, first piece of the write") << false << large << large << QByteArray("pwrite") << 1;
    QTest::newRow("replaced, sync") << false << large << large << QByteArray("fsync") << 1;
    QTest::newRow("in place, comparing with the file") << true << large << large << QByteArray("pread") << 2;
    QTest::newRow("in place, tenth change") << true << large << large << QByteArray("pwrite") << 10;
    QTest::newRow("in place, sync") << true << large << large << QByteArray("fsync") << 1;
    QTest::newRow("in place, shorter document, sync") << true << large << small << QByteArray("fsync") << 1;
    QTest::newRow("in place, longer document, added bytes") << true << small << large << QByteArray("pwrite") << 2;
    QTest::newRow("in place, longer document, sync") << true << small << large << QByteArray("fsync") << 1;
}

void tst_CancelledSave::cancelledSaveLeavesFileAsItWas()
{
    QFETCH(bool, inPlace);
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    QFETCH(QByteArray, call);
    QFETCH(int, which);
    const QByteArray path = m_dir->Native(QStringLiteral("game.nes"));
    const QByteArray original = CountingBytes(oldSize, 5);
    QVERIFY(WriteScratchFile(path, original));
    if (inPlace)
        QCOMPARE(::link(path.constData(), m_dir->Native(QStringLiteral("kept.nes")).constData()), 0);
    const struct stat before = Stat(path);

    FileWork work;
    HeldCall::Arm(call, which);
    const auto written = CancelWhileHeld<RomWriteResult>(
        work, [&] { return WriteRomFile(path, Edited(original, newSize), std::nullopt, &work); });
    QVERIFY2(written, "the save ended before it reached the held call");
    QVERIFY(!written->Written);
    QCOMPARE(ScratchContents(path), original);
    QCOMPARE(Stat(path).st_ino, before.st_ino);
    QCOMPARE(m_dir->Entries(), inPlace ? QStringList({"game.nes", "kept.nes"}) : QStringList({"game.nes"}));
}

void tst_CancelledSave::cancelledSaveAsMakesNoFile()
{
    const QByteArray path = m_dir->Native(QStringLiteral("new.nes"));
    FileWork work;
    HeldCall::Arm("fsync", 1);
    const auto written = CancelWhileHeld<RomWriteResult>(
        work, [&] { return WriteRomFile(path, CountingBytes(300), std::nullopt, &work); });
    QVERIFY2(written, "the save ended before it reached the held call");
    QVERIFY(!written->Written);
    QCOMPARE(m_dir->Entries(), QStringList());
}

void tst_CancelledSave::cancelledOpenTakesNothing()
{
    const QByteArray path = m_dir->Native(QStringLiteral("game.nes"));
    QVERIFY(WriteScratchFile(path, CountingBytes(9 * 1024 * 1024)));
    FileWork work;
    HeldCall::Arm("pread", 1);
    const auto read = CancelWhileHeld<RomReadResult>(work, [&] { return ReadRomFile(path, &work); });
    QVERIFY2(read, "the open ended before it reached the held call");
    QCOMPARE(read->Result, RomReadResult::Outcome::Failed);
    QVERIFY(read->Bytes.isEmpty());
}

// Without a cancel, a save and an open that count their bytes do exactly what they do without,
// and every stage they report ends complete.
void tst_CancelledSave::saveGoesOnUntilCancelled()
{
    const QByteArray path = m_dir->Native(QStringLiteral("game.nes"));
    const QByteArray original = CountingBytes(9 * 1024 * 1024, 5);
    QVERIFY(WriteScratchFile(path, original));
    const QByteArray document = Edited(original, original.size());
    FileWork saving;
    QVERIFY(WriteRomFile(path, document, std::nullopt, &saving).Written);
    QCOMPARE(ScratchContents(path), document);
    QCOMPARE(saving.Now().Done, document.size());
    QCOMPARE(saving.Now().Total, document.size());

    FileWork opening;
    const RomReadResult read = ReadRomFile(path, &opening);
    QCOMPARE(read.Bytes, document);
    QCOMPARE(opening.Now().Done, document.size());
}

QTEST_GUILESS_MAIN(tst_CancelledSave)
#include "tst_CancelledSave.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RomFile.h"
#include "SaveFolder.h"
#include "ScratchFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A save killed at any moment leaves the file wholly old or wholly new, and what it leaves in the
// folder is cleaned up by the next save, which only removes what is certainly a dead save's.
class tst_KilledSave : public QObject {
    Q_OBJECT
private slots:
    void init() { m_dir = std::make_unique<SaveFolder>(); }
    void cleanup() { m_dir.reset(); }
    void killedSavesLeaveWholeFileAndNoLitter();
    void staleTemporaryFilesRemoved_data();
    void staleTemporaryFilesRemoved();

private:
    [[nodiscard]] QStringList TemporaryFiles() const
    {
        return QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System)
            .filter(QStringLiteral(".tintwright-"));
    }
    std::unique_ptr<SaveFolder> m_dir;
};

// A child saves two large documents in turn until it is killed, at a random moment of one of
// its saves; after each kill the file is one of the two documents, whole, and the folder holds at
// most one temporary file, which the next save removes.
void tst_KilledSave::killedSavesLeaveWholeFileAndNoLitter()
{
    const qsizetype size = 8 * 1024 * 1024;
    const QByteArray documents[] = {CountingBytes(size, 1), CountingBytes(size, 2)};
    const QByteArray path = m_dir->Native(QStringLiteral("game.nes"));
    QVERIFY(WriteScratchFile(path, documents[0]));

    int kills = 0;
    int leftBehind = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    while (kills < 100 && elapsed.elapsed() < 2500) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (int turn = 1;; ++turn)
                (void)WriteRomFile(path, documents[turn % 2], std::nullopt);
        }
        QTest::qSleep(int(QRandomGenerator::global()->bounded(5, 60)));
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        ++kills;

        const QByteArray contents = ScratchContents(path);
        QVERIFY2(contents == documents[0] || contents == documents[1],
                 qPrintable(QStringLiteral("after kill %1 the file is neither document").arg(kills)));
        const QStringList litter = TemporaryFiles();
        QVERIFY2(litter.size() <= 1, qPrintable(litter.join(QLatin1Char(' '))));
        leftBehind += int(litter.size());
    }
    qInfo("%d saves killed, %d left a temporary file", kills, leftBehind);
    QVERIFY(WriteRomFile(path, documents[0], std::nullopt).Written);
    QCOMPARE(TemporaryFiles(), QStringList());
}

// Only a temporary of the file being saved, of this user, with no other link, and locked by no
// living save is removed; a user's file that merely looks alike, or another file's temporary,
// stays.
void tst_KilledSave::staleTemporaryFilesRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    const QString stale = QStringLiteral(".game.nes.tintwright-0a1b2c3d");
    QTest::newRow("left by a killed save") << stale << "plain" << true;
    QTest::newRow("a running save's") << stale << "locked" << false;
    QTest::newRow("another user's") << stale << "other user" << false;
    QTest::newRow("with a second name") << stale << "hard link" << false;
    QTest::newRow("a folder") << stale << "folder" << false;
    QTest::newRow("read-only, left by a killed save") << stale << "read-only" << true;
    QTest::newRow("another file's") << ".other.nes.tintwright-0a1b2c3d" << "plain" << false;
    QTest::newRow("the user's backup") << ".tintwright-backup01" << "plain" << false;
    QTest::newRow("the user's backup of the file") << ".game.nes.tintwright-backup" << "plain" << false;
    QTest::newRow("a longer name") << ".game.nes.tintwright-0a1b2c3d4" << "plain" << false;
    QTest::newRow("a name with other letters") << ".game.nes.tintwright-0A1B2C3D" << "plain" << false;
    QTest::newRow("a name without the dot") << "game.nes.tintwright-0a1b2c3d" << "plain" << false;
}

void tst_KilledSave::staleTemporaryFilesRemoved()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    const QByteArray stale = m_dir->Native(name);
    if (kind == QLatin1String("folder"))
        QCOMPARE(::mkdir(stale.constData(), 0700), 0);
    else
        QVERIFY(WriteScratchFile(stale, "half a document"));
    if (kind == QLatin1String("read-only"))
        QCOMPARE(::chmod(stale.constData(), 0444), 0);
    if (kind == QLatin1String("hard link"))
        QCOMPARE(::link(stale.constData(), m_dir->Native(QStringLiteral("kept.nes")).constData()), 0);
    if (kind == QLatin1String("other user") && (::geteuid() != 0 || ::chown(stale.constData(), 4321, 4321) != 0))
        QSKIP("giving a file to another user needs root");
    // The lock a running save holds, on a descriptor of its own.
    const int locked = ::open(stale.constData(), O_RDONLY | O_CLOEXEC);
    if (kind == QLatin1String("locked"))
        QCOMPARE(::flock(locked, LOCK_EX), 0);

    const QByteArray saved = CountingBytes(300);
    const RomWriteResult written = WriteRomFile(m_dir->Native(QStringLiteral("game.nes")), saved, std::nullopt);
    ::close(locked);
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(ScratchContents(m_dir->Native(QStringLiteral("game.nes"))), saved);
    struct stat info {};
    QCOMPARE(::lstat(stale.constData(), &info) != 0, removed);
}

QTEST_GUILESS_MAIN(tst_KilledSave)
#include "tst_KilledSave.moc"

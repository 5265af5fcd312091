// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ChildReport.h"
#include "FileFaults.h"
#include "FileSizeLimit.h"
#include "PermissionOverrideDropped.h"
#include "RomFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class tst_RomFile : public QObject {
    Q_OBJECT
private slots:
    void readRomFile_data();
    void readRomFile();
    void readRefusesWhatIsNoDocument_data();
    void readRefusesWhatIsNoDocument();
    void readReportsLackOfMemory();
    void writeReplacesContentExactly_data();
    void writeReplacesContentExactly();
    void writeKeepsPermissions();
    void failedWriteCreatesNothing_data();
    void failedWriteCreatesNothing();
    void failedWriteLeavesExistingFileAsItWas_data();
    void failedWriteLeavesExistingFileAsItWas();
    void writesInPlaceWhereFolderRefusesNewFiles_data();
    void writesInPlaceWhereFolderRefusesNewFiles();

private:
    QString Fixture(const QString& name, const QByteArray& bytes);
    QTemporaryDir m_dir;
};

namespace {

QByteArray Counting(int size, int start = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((start + i * 7) & 0xFF);
    return bytes;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

RomReadResult Read(const QString& path)
{
    return ReadRomFile(QFile::encodeName(path));
}

RomWriteResult Write(const QString& path, const QByteArray& bytes)
{
    return WriteRomFile(QFile::encodeName(path), bytes, std::nullopt);
}

} // namespace

QString tst_RomFile::Fixture(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

void tst_RomFile::readRomFile_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("one byte") << 1;
    QTest::newRow("less than a page") << 255;
    QTest::newRow("one page") << 256;
    QTest::newRow("a page and a row") << 272;
    QTest::newRow("an iNES image") << 16 + 16384 + 8192;
}

void tst_RomFile::readRomFile()
{
    QFETCH(int, size);
    const QByteArray bytes = Counting(size);
    const RomReadResult read = Read(Fixture(QStringLiteral("rom%1.nes").arg(size), bytes));
    QCOMPARE(read.Result, RomReadResult::Outcome::Loaded);
    QCOMPARE(read.Bytes, bytes);
    QVERIFY(read.Error.isEmpty());
}

void tst_RomFile::readRefusesWhatIsNoDocument_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");
    const auto missing = static_cast<int>(RomReadResult::Outcome::Missing);
    const auto failed = static_cast<int>(RomReadResult::Outcome::Failed);
    const QString notRegular = QStringLiteral("It is not a regular file.");
    QTest::newRow("missing file") << "missing" << missing << "";
    QTest::newRow("missing folder on the way") << "missing-folder" << missing << "";
    QTest::newRow("empty path") << "empty-path" << missing << "";
    QTest::newRow("folder") << "folder" << missing << "";
    QTest::newRow("FIFO without a writer") << "fifo" << failed << notRegular;
    QTest::newRow("character device") << "device" << failed << notRegular;
    QTest::newRow("socket") << "socket" << failed << notRegular;
    QTest::newRow("symbolic link loop") << "loop" << failed << qt_error_string(ELOOP);
    QTest::newRow("larger than 2 GiB - 1")
        << "huge" << failed << "It is larger than 2,147,483,647 bytes, the most that can be edited.";
    QTest::newRow("read() fails") << "unreadable" << failed << qt_error_string(EINVAL);
}

void tst_RomFile::readRefusesWhatIsNoDocument()
{
    QFETCH(QString, kind);
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    FileFaults faults(m_dir.path());
    QString path;
    if (kind == QLatin1String("missing")) {
        path = m_dir.filePath(QStringLiteral("missing.nes"));
    } else if (kind == QLatin1String("missing-folder")) {
        path = m_dir.filePath(QStringLiteral("no/such/folder/game.nes"));
    } else if (kind != QLatin1String("empty-path")) {
        path = faults.ForOpening(kind);
        if (path.isEmpty())
            QSKIP(qPrintable(faults.SkipReason()));
    }
    const RomReadResult read = Read(path);
    QCOMPARE(static_cast<int>(read.Result), outcome);
    QVERIFY(read.Bytes.isEmpty());
    QCOMPARE(read.Error, reason);
}

// A file too large for the memory the process may have is reported in words, naming its size. The
// read runs in a child whose address space is limited to a little more than it already uses.
void tst_RomFile::readReportsLackOfMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves far more address space than any limit this test could set");
#endif
    FileFaults faults(m_dir.path());
    const qint64 size = 1'500'000'000;
    const QString path = faults.SparseFile(size);
    if (path.isEmpty())
        QSKIP(qPrintable(faults.SkipReason()));
    const std::optional<QByteArray> report = ReportFromChild([&] {
        LimitAddressSpace(256 * 1024 * 1024);
        const RomReadResult read = Read(path);
        return QByteArray::number(int(read.Result)) + ' ' + read.Error.toUtf8();
    });
    QVERIFY(report);
    QCOMPARE(QString::fromUtf8(*report),
             QStringLiteral("%1 There is not enough memory to hold its 1,500,000,000 bytes.")
                 .arg(int(RomReadResult::Outcome::Failed)));
}

void tst_RomFile::writeReplacesContentExactly_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::newRow("new file") << -1 << 272;
    QTest::newRow("same length, some bytes changed") << 272 << 272;
    QTest::newRow("onto a longer file") << 4096 << 272;
    QTest::newRow("onto a shorter file") << 16 << 272;
    QTest::newRow("empty document") << 100 << 0;
}

void tst_RomFile::writeReplacesContentExactly()
{
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    const QString name = QStringLiteral("w%1-%2.nes").arg(oldSize).arg(newSize);
    const QString path = oldSize < 0 ? m_dir.filePath(name) : Fixture(name, Counting(oldSize));
    QByteArray bytes = Counting(newSize);
    if (newSize > 0x40)
        bytes[0x40] = '\x30';
    const RomWriteResult written = Write(path, bytes);
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(Contents(path), bytes);
}

void tst_RomFile::writeKeepsPermissions()
{
    const QString path = Fixture(QStringLiteral("perm.nes"), Counting(64));
    const QByteArray local = QFile::encodeName(path);
    QCOMPARE(::chmod(local.constData(), 0640), 0);
    QVERIFY(Write(path, Counting(64, 3)).Written);
    struct stat info {};
    QCOMPARE(::stat(local.constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0640u);
}

// Where no file can come into being, nothing does, not even a temporary one.
void tst_RomFile::failedWriteCreatesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing folder") << "missing-folder";
    QTest::newRow("target is a folder") << "folder";
    QTest::newRow("target below a file") << "below-file";
    QTest::newRow("folder refusing new files") << "locked-folder";
    QTest::newRow("read-only file system") << "read-only";
    QTest::newRow("full file system") << "full";
}

void tst_RomFile::failedWriteCreatesNothing()
{
    QFETCH(QString, kind);
    FileFaults faults(m_dir.path());
    QString path;
    if (kind == QLatin1String("missing-folder")) {
        path = m_dir.filePath(QStringLiteral("gone/game.nes"));
    } else if (kind == QLatin1String("folder")) {
        path = faults.Folder(QStringLiteral("a-folder.nes"));
        faults.Folder(QStringLiteral("a-folder.nes/inside"));
    } else if (kind == QLatin1String("below-file")) {
        path = Fixture(QStringLiteral("plain"), "x") + QStringLiteral("/game.nes");
    } else {
        QString folder = kind == QLatin1String("locked-folder") ? faults.LockedFolder(QStringLiteral("locked"))
                                                                : faults.SmallFileSystem(kind, "size=64k");
        if (folder.isEmpty())
            QSKIP(qPrintable(faults.SkipReason()));
        if (kind == QLatin1String("read-only"))
            QVERIFY(faults.MakeReadOnly(folder));
        path = folder + QStringLiteral("/game.nes");
    }
    const QByteArray document = Counting(kind == QLatin1String("full") ? 100 * 1024 : 300);
    RomWriteResult written;
    {
        const PermissionOverrideDropped likeAnyUser;
        written = Write(path, document);
    }
    QVERIFY(!written.Written);
    QVERIFY(!written.Error.isEmpty());
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(path).exists(QStringLiteral("inside")));
    const QDir folder = QFileInfo(path).dir();
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("game")), QStringList());
}

// An existing file is exactly as it was after any failed save: the new content goes to a
// temporary file beside it, or, where the folder takes no new file, over the file itself only
// after room for all of it was claimed.
void tst_RomFile::failedWriteLeavesExistingFileAsItWas_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("documentKiB");
    QTest::newRow("write fails part-way") << "folder" << "size-limit" << 100;
    // Qt keeps writes this small in a buffer until the commit, where a failure is easily missed.
    QTest::newRow("write fails part-way, small document") << "folder" << "size-limit" << 4;
    QTest::newRow("write fails part-way, folder refusing new files") << "locked-folder" << "size-limit" << 100;
    QTest::newRow("full file system") << "small-file-system" << "full" << 100;
    // A smaller document there saves in place (tst_FileSystems); a longer one cannot either way.
    QTest::newRow("nearly full file system, longer document") << "small-file-system" << "nearly-full" << 40;
    QTest::newRow("full file system, folder refusing new files") << "locked-small-file-system" << "full" << 100;
    QTest::newRow("read-only file system") << "small-file-system" << "read-only" << 100;
}

void tst_RomFile::failedWriteLeavesExistingFileAsItWas()
{
    QFETCH(QString, place);
    QFETCH(QString, fault);
    QFETCH(int, documentKiB);
    FileFaults faults(m_dir.path());
    QString folder = faults.Folder(QStringLiteral("existing-") + QTest::currentDataTag());
    if (place.endsWith(QLatin1String("small-file-system")))
        folder = faults.SmallFileSystem(QStringLiteral("small-") + QTest::currentDataTag(), "size=64k");
    if (folder.isEmpty())
        QSKIP(qPrintable(faults.SkipReason()));
    const QByteArray original = Counting(24 * 1024, 5);
    const QString path = folder + QStringLiteral("/game.nes");
    QVERIFY(Write(path, original).Written);
    if (fault == QLatin1String("nearly-full"))
        QVERIFY(Write(folder + QStringLiteral("/filler"), QByteArray(36 * 1024, 'f')).Written);
    if (place.startsWith(QLatin1String("locked")))
        QVERIFY(!faults.Lock(folder).isEmpty());
    if (fault == QLatin1String("read-only"))
        QVERIFY(faults.MakeReadOnly(folder));
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    RomWriteResult written;
    {
        const PermissionOverrideDropped likeAnyUser;
        const FileSizeLimit limit(fault == QLatin1String("size-limit") ? 1024 : RLIM_INFINITY);
        QVERIFY(limit.Active());
        written = Write(path, Counting(documentKiB * 1024, 9));
    }
    QVERIFY(!written.Written);
    QVERIFY(!written.Error.isEmpty());
    QCOMPARE(Contents(path), original);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
}

// A folder that takes no new file still lets its files be saved: over the file itself, which
// keeps its identity and permissions and ends exactly as long as the document.
void tst_RomFile::writesInPlaceWhereFolderRefusesNewFiles_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::newRow("same length") << 4096 << 4096;
    QTest::newRow("longer") << 300 << 5000;
    QTest::newRow("shorter") << 5000 << 300;
    QTest::newRow("empty document") << 100 << 0;
}

void tst_RomFile::writesInPlaceWhereFolderRefusesNewFiles()
{
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    FileFaults faults(m_dir.path());
    const QString folder = faults.Folder(QStringLiteral("in-place-") + QTest::currentDataTag());
    const QString path = folder + QStringLiteral("/game.nes");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(Counting(oldSize)) == oldSize);
    file.close();
    const QByteArray local = QFile::encodeName(path);
    QCOMPARE(::chmod(local.constData(), 0640), 0);
    struct stat before {};
    QCOMPARE(::stat(local.constData(), &before), 0);
    QVERIFY(!faults.Lock(folder).isEmpty());

    const QByteArray document = Counting(newSize, 11);
    RomWriteResult written;
    {
        const PermissionOverrideDropped likeAnyUser;
        written = Write(path, document);
    }
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(Contents(path), document);
    struct stat after {};
    QCOMPARE(::stat(local.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode & 07777, 0640u);
}

QTEST_GUILESS_MAIN(tst_RomFile)
#include "tst_RomFile.moc"

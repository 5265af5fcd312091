// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileFaults.h"
#include "PermissionOverrideDropped.h"
#include "RomFile.h"
#include "SaveFolder.h"
#include "ScratchFiles.h"

#include <QDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

// Saves that must never harm a file other than the one being saved, nor lose what it was.
class tst_RomSave : public QObject {
    Q_OBJECT
private slots:
    void init() { m_dir = std::make_unique<SaveFolder>(); }
    void cleanup() { m_dir.reset(); }
    void refusesWhatIsNotRegularFile_data();
    void refusesWhatIsNotRegularFile();
    void refusesLinkThatAppeared();
    void followsLinkWhereAllowed();
    void followsLinksAsTheSystemDoes_data();
    void followsLinksAsTheSystemDoes();
    void readTellsWhetherPathWasLink();
    void savesNamesOfAnyLength_data();
    void savesNamesOfAnyLength();
    void keepsOwnerAndGroup();
    void newFileGetsModeOfAnyNewFile();
    void inPlaceWritesOnlyChangedBytes();

private:
    // A fresh folder for every test, so each sees only what it made.
    std::unique_ptr<SaveFolder> m_dir;
};

namespace {

struct stat Lstat(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

// Where a plain file in folder leads.
FileOrigin PlainOrigin(const QString& folder)
{
    const struct stat info = Lstat(QFile::encodeName(folder));
    return {false, info.st_dev, info.st_ino};
}

// How much this process has handed to write() and its kin so far.
qint64 BytesWritten()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

// Whatever is found at the name, a FIFO, socket or device node (as root, even the system's) is
// never replaced by a regular file, whether the save found it there itself or through a link.
void tst_RomSave::refusesWhatIsNotRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughLink");
    for (const bool link : {false, true}) {
        for (const char* kind : {"fifo", "socket", "device", "folder"})
            QTest::addRow("%s%s", kind, link ? " through a link" : "") << QString::fromLatin1(kind) << link;
    }
}

void tst_RomSave::refusesWhatIsNotRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);
    FileFaults faults(m_dir->path());
    const QString made = kind == QLatin1String("fifo")     ? faults.Fifo()
                       : kind == QLatin1String("socket")   ? faults.Socket()
                       : kind == QLatin1String("device")   ? faults.DeviceNode()
                                                           : faults.Folder(QStringLiteral("folder.nes"));
    if (made.isEmpty())
        QSKIP(qPrintable(faults.SkipReason()));
    QByteArray path = QFile::encodeName(made);
    if (throughLink) {
        const QByteArray link = m_dir->Native(QStringLiteral("link.nes"));
        QCOMPARE(::symlink(path.constData(), link.constData()), 0);
        path = link;
    }
    const struct stat before = Lstat(QFile::encodeName(made));
    const QStringList entries = m_dir->Entries();

    // As a Save As, and as a Save of a name that was a plain file when it was opened.
    for (const std::optional<FileOrigin>& origin : {std::optional<FileOrigin>(), std::optional(PlainOrigin(m_dir->path()))}) {
        const RomWriteResult written = WriteRomFile(path, CountingBytes(300), origin);
        QVERIFY(!written.Written);
        const QString expected = throughLink && origin
                                     ? QStringLiteral("It has become a symbolic link since it was opened or saved.")
                                     : QStringLiteral("It is not a regular file.");
        QCOMPARE(written.Error, expected);
    }
    const struct stat after = Lstat(QFile::encodeName(made));
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(m_dir->Entries(), entries);
}

// A file swapped for a link since it was opened: the save writes nothing, neither the file the
// link names nor the link.
void tst_RomSave::refusesLinkThatAppeared()
{
    const QByteArray game = m_dir->Native(QStringLiteral("a.nes"));
    const QByteArray victim = m_dir->Native(QStringLiteral("victim.txt"));
    QVERIFY(WriteScratchFile(victim, "keep me"));
    QVERIFY(WriteScratchFile(game, "game"));
    const RomReadResult opened = ReadRomFile(game);
    QCOMPARE(opened.Result, RomReadResult::Outcome::Loaded);
    QCOMPARE(::unlink(game.constData()), 0);
    QCOMPARE(::symlink(victim.constData(), game.constData()), 0);

    const RomWriteResult written = WriteRomFile(game, CountingBytes(64), opened.Origin);
    QVERIFY(!written.Written);
    QCOMPARE(written.Error, QStringLiteral("It has become a symbolic link since it was opened or saved."));
    QCOMPARE(ScratchContents(victim), QByteArray("keep me"));
    QVERIFY(S_ISLNK(Lstat(game).st_mode));
    QCOMPARE(m_dir->Entries(), (QStringList{QStringLiteral("a.nes"), QStringLiteral("victim.txt")}));
}

// A path that was a link when the user chose it saves into the file it names and stays a link,
// also across folders and where the link is relative.
void tst_RomSave::followsLinkWhereAllowed()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("real")));
    const QByteArray target = m_dir->Native(QStringLiteral("real/game.nes"));
    QVERIFY(WriteScratchFile(target, CountingBytes(500)));
    QCOMPARE(::chmod(target.constData(), 0604), 0);
    const QByteArray link = m_dir->Native(QStringLiteral("link.nes"));
    QCOMPARE(::symlink("real/game.nes", link.constData()), 0);

    const QByteArray document = CountingBytes(300, 5);
    const RomWriteResult written = WriteRomFile(link, document, std::nullopt);
    QVERIFY2(written.Written, qPrintable(written.Error));
    QVERIFY(written.Origin.WasSymbolicLink);
    QCOMPARE(ScratchContents(target), document);
    QVERIFY(S_ISLNK(Lstat(link).st_mode));
    QCOMPARE(Lstat(target).st_mode & 07777, 0604u);
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("game.nes")});

    const QByteArray again = CountingBytes(200, 9);
    const RomWriteResult saved = WriteRomFile(link, again, written.Origin);
    QVERIFY2(saved.Written, qPrintable(saved.Error));
    QCOMPARE(ScratchContents(target), again);
    QVERIFY(S_ISLNK(Lstat(link).st_mode));

    const RomWriteResult plain = WriteRomFile(target, document, std::nullopt);
    QVERIFY(plain.Written);
    QVERIFY(!plain.Origin.WasSymbolicLink);
}

// A link is read from the folder that holds it, through other links and ".." on the way, and
// the file it finally names is the one saved, in its own folder.
void tst_RomSave::followsLinksAsTheSystemDoes_data()
{
    QTest::addColumn<QStringList>("links");
    // Each entry: the link's name, then what it holds; the document's path is the first link.
    QTest::newRow("relative, into a folder") << QStringList{"link.nes", "real/game.nes"};
    QTest::newRow("relative, up and down") << QStringList{"real/sub/link.nes", "../game.nes"};
    QTest::newRow("absolute") << QStringList{"link.nes", "@/real/game.nes"};
    QTest::newRow("a link to a link in another folder")
        << QStringList{"link.nes", "real/sub/next.nes", "real/sub/next.nes", "../game.nes"};
    QTest::newRow("through a linked folder") << QStringList{"link.nes", "alias/game.nes", "alias", "real"};
}

void tst_RomSave::followsLinksAsTheSystemDoes()
{
    QFETCH(QStringList, links);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("real/sub")));
    const QByteArray target = m_dir->Native(QStringLiteral("real/game.nes"));
    QVERIFY(WriteScratchFile(target, CountingBytes(100)));
    for (qsizetype i = 0; i < links.size(); i += 2) {
        QString holds = links[i + 1];
        holds.replace(QLatin1Char('@'), m_dir->path());
        QCOMPARE(::symlink(QFile::encodeName(holds).constData(), m_dir->Native(links[i]).constData()), 0);
    }
    const QByteArray path = m_dir->Native(links.first());
    const RomReadResult opened = ReadRomFile(path);
    QCOMPARE(opened.Bytes, CountingBytes(100));
    QVERIFY(opened.Origin.WasSymbolicLink);

    const QByteArray document = CountingBytes(120, 4);
    const RomWriteResult written = WriteRomFile(path, document, opened.Origin);
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(ScratchContents(target), document);
    QVERIFY(S_ISLNK(Lstat(path).st_mode));
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("game.nes")});
}

void tst_RomSave::readTellsWhetherPathWasLink()
{
    const QByteArray target = m_dir->Native(QStringLiteral("game.nes"));
    QVERIFY(WriteScratchFile(target, "NES"));
    const QByteArray link = m_dir->Native(QStringLiteral("link.nes"));
    QCOMPARE(::symlink(target.constData(), link.constData()), 0);
    QVERIFY(!ReadRomFile(target).Origin.WasSymbolicLink);
    const RomReadResult throughLink = ReadRomFile(link);
    QCOMPARE(throughLink.Result, RomReadResult::Outcome::Loaded);
    QCOMPARE(throughLink.Bytes, QByteArray("NES"));
    QVERIFY(throughLink.Origin.WasSymbolicLink);
}

// The temporary file has a short name of its own, so a file whose name takes up all 255 bytes a
// folder entry allows saves like any other, and nothing is left beside it.
void tst_RomSave::savesNamesOfAnyLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("exists");
    for (const int length : {248, 249, 255}) {
        QTest::addRow("%d bytes, new", length) << length << false;
        QTest::addRow("%d bytes, existing", length) << length << true;
    }
}

void tst_RomSave::savesNamesOfAnyLength()
{
    QFETCH(int, length);
    QFETCH(bool, exists);
    const QString name = QString(length - 4, QLatin1Char('n')) + QStringLiteral(".nes");
    const QByteArray path = m_dir->Native(name);
    if (exists)
        QVERIFY(WriteScratchFile(path, CountingBytes(4096)));
    const QByteArray document = CountingBytes(300, 1);
    const RomWriteResult written = WriteRomFile(path, document, std::nullopt);
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(ScratchContents(path), document);
    QCOMPARE(m_dir->Entries(), QStringList{name});

    // One byte more than a folder entry holds is the system's own refusal, in its words.
    const QByteArray tooLong = m_dir->Native(QString(256 - 4, QLatin1Char('n')) + QStringLiteral(".nes"));
    const RomWriteResult refused = WriteRomFile(tooLong, document, std::nullopt);
    QVERIFY(!refused.Written);
    QCOMPARE(refused.Error, qt_error_string(ENAMETOOLONG));
}

// A save as root must not hand the file to root; the owner, group and mode stay the file's own.
void tst_RomSave::keepsOwnerAndGroup()
{
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QByteArray path = m_dir->Native(QStringLiteral("owned.nes"));
    QVERIFY(WriteScratchFile(path, CountingBytes(64)));
    QCOMPARE(::chown(path.constData(), 4321, 8765), 0);
    QCOMPARE(::chmod(path.constData(), 0640), 0);
    QVERIFY(WriteRomFile(path, CountingBytes(80, 2), std::nullopt).Written);
    const struct stat after = Lstat(path);
    QCOMPARE(after.st_uid, uid_t(4321));
    QCOMPARE(after.st_gid, gid_t(8765));
    QCOMPARE(after.st_mode & 07777, 0640u);
    QCOMPARE(ScratchContents(path), CountingBytes(80, 2));
}

// A save to a new name makes the file any program would make: 0666 under the umask, not the
// private mode the replacement of an existing file is written under.
void tst_RomSave::newFileGetsModeOfAnyNewFile()
{
    const mode_t previous = ::umask(027);
    const QByteArray path = m_dir->Native(QStringLiteral("new.nes"));
    const RomWriteResult written = WriteRomFile(path, CountingBytes(64), std::nullopt);
    ::umask(previous);
    QVERIFY(written.Written);
    QCOMPARE(Lstat(path).st_mode & 07777, 0640u);
}

// Where the folder takes no temporary file, the save writes over the file, and only where the
// document differs: a crash can then only catch those bytes half done.
void tst_RomSave::inPlaceWritesOnlyChangedBytes()
{
    if (BytesWritten() < 0)
        QSKIP("this system does not count the bytes a process writes");
    FileFaults faults(m_dir->path());
    const QString folder = faults.Folder(QStringLiteral("locked"));
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/game.nes"));
    const QByteArray original = CountingBytes(2 * 1024 * 1024, 3);
    QVERIFY(WriteScratchFile(path, original));
    QVERIFY(!faults.Lock(folder).isEmpty());

    QByteArray document = original;
    for (const qsizetype at : {qsizetype(0), qsizetype(1000), qsizetype(1001), document.size() - 1})
        document[at] = char(~document[at]);
    const PermissionOverrideDropped likeAnyUser;
    const qint64 before = BytesWritten();
    const RomWriteResult written = WriteRomFile(path, document, std::nullopt);
    const qint64 handedToWrite = BytesWritten() - before;
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(ScratchContents(path), document);
    QCOMPARE(handedToWrite, 4);

    document.append("tail");
    document[5] = char(~document[5]);
    const qint64 beforeLonger = BytesWritten();
    QVERIFY(WriteRomFile(path, document, std::nullopt).Written);
    QCOMPARE(BytesWritten() - beforeLonger, 5);
    QCOMPARE(ScratchContents(path), document);
}

QTEST_GUILESS_MAIN(tst_RomSave)
#include "tst_RomSave.moc"

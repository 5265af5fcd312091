// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ChildReport.h"
#include "RomFile.h"
#include "ScratchFiles.h"
#include "ScratchMounts.h"
#include "SystemCallFaults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

// Saves on the file systems ROM images live on besides ext4: exFAT through FUSE as on a flash
// cart's SD card, bindfs as a stand-in for network folders (no unnamed files, no hard links),
// tmpfs; full ones, folders that keep their names, and files with privileges and flags.
class tst_FileSystems : public QObject {
    Q_OBJECT
private slots:
    void killedSavesLeaveOneTemporaryAtMost_data();
    void killedSavesLeaveOneTemporaryAtMost();
    void nearlyFullFileSystemSavesInPlace_data();
    void nearlyFullFileSystemSavesInPlace();
    void folderThatKeepsItsNames_data();
    void folderThatKeepsItsNames();
    void inodeFlagsKept();
    void privilegesFollowTheWriteRule_data();
    void privilegesFollowTheWriteRule();
    void writableFileInReadOnlyFolder();
    void locksThatFail_data();
    void locksThatFail();
};

namespace {

const QRegularExpression TemporaryOfGame(QStringLiteral("^\\.game\\.nes\\.tintwright-[a-z0-9]{8}$"));

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QStringList TemporariesOfGame(const QString& folder)
{
    return Entries(folder).filter(TemporaryOfGame);
}

struct stat Stat(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Files of the user's that look like temporaries, and another file's temporary.
const QStringList LookAlikes{QStringLiteral(".tintwright-backup01"), QStringLiteral(".game.nes.tintwright-backup"),
                             QStringLiteral(".other.nes.tintwright-0a1b2c3d")};

// The flags chattr shows, or -1 where the file system has none.
int InodeFlags(const QString& path)
{
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    int flags = -1;
    if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        flags = -1;
    ::close(fd);
    return flags;
}

bool SetInodeFlags(const QString& path, int add, int remove)
{
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0
                  && (flags = (flags | add) & ~remove, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    ::close(fd);
    return set;
}

// Takes a folder's append-only or immutable flag away again on every way out of a test.
struct FolderFlagsUndone {
    QString Folder;
    ~FolderFlagsUndone() { SetInodeFlags(Folder, 0, FS_APPEND_FL | FS_IMMUTABLE_FL); }
};

// A file capability as setcap writes it (version 2: cap_net_bind_service in the permitted set).
QByteArray CapabilityValue()
{
    const quint32 words[] = {0x02000000, 1u << 10, 0, 0, 0};
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words);
}

bool HasCapability(const QString& path)
{
    char value[64];
    return ::getxattr(Native(path).constData(), "security.capability", value, sizeof value) > 0;
}

// Saves in a child that runs as user, with only its own group; "written" or the error text.
QString SaveAs(uid_t user, gid_t group, const QByteArray& path, const QByteArray& bytes)
{
    const std::optional<QByteArray> report = ReportFromChild([&] {
        if (user != 0
            && (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0
                || ::setresuid(user, user, user) != 0))
            ::_exit(2);
        const RomWriteResult written = WriteRomFile(path, bytes, std::nullopt);
        return written.Written ? QByteArray("written") : written.Error.toUtf8();
    });
    return report ? QString::fromUtf8(*report) : QStringLiteral("<child failed>");
}

// Fills the file system at folder until only spare bytes are free.
bool FillUpTo(const QString& folder, qint64 spare)
{
    struct statvfs info {};
    if (::statvfs(Native(folder).constData(), &info) != 0)
        return false;
    qint64 fill = qint64(info.f_bavail) * qint64(info.f_frsize) - spare;
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(64 * 1024, '\x55');
    for (; fill > 0; fill -= block.size()) {
        if (filler.write(block.constData(), std::min<qint64>(fill, block.size())) <= 0)
            return false;
    }
    return filler.flush();
}

} // namespace

void tst_FileSystems::killedSavesLeaveOneTemporaryAtMost_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"ext4", "exfat", "bindfs", "tmpfs"})
        QTest::newRow(kind) << kind;
}

// A child saves two documents in turn until it is killed at a random moment; after each kill
// the file is one of the two, whole, and the folder holds at most one temporary of it, which the
// next save removes. The user's look-alike files and another file's temporary stay.
void tst_FileSystems::killedSavesLeaveOneTemporaryAtMost()
{
    QFETCH(QString, kind);
    const ScratchMount mount(kind, 64);
    if (mount.Path().isEmpty())
        QSKIP(qPrintable(mount.SkipReason()));
    const qsizetype size = 2 * 1024 * 1024;
    const QByteArray documents[] = {CountingBytes(size, 1), CountingBytes(size, 2)};
    const QByteArray path = Native(mount.FilePath(QStringLiteral("game.nes")));
    QVERIFY(WriteScratchFile(path, documents[0]));
    for (const QString& name : LookAlikes)
        QVERIFY(WriteScratchFile(Native(mount.FilePath(name)), name.toUtf8()));

    int kills = 0;
    int leftBehind = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    while (kills < 40 && elapsed.elapsed() < 3000) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (int turn = 1;; ++turn)
                (void)WriteRomFile(path, documents[turn % 2], std::nullopt);
        }
        QTest::qSleep(int(QRandomGenerator::global()->bounded(5, 80)));
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        ++kills;
        const QByteArray contents = ScratchContents(path);
        QVERIFY2(contents == documents[0] || contents == documents[1],
                 qPrintable(QStringLiteral("after kill %1 the file is neither document").arg(kills)));
        // Whatever the kill left, it can only be one temporary of the file.
        QStringList litter = Entries(mount.Path());
        litter.removeOne(QStringLiteral("game.nes"));
        litter.removeOne(QStringLiteral("lost+found"));
        for (const QString& name : LookAlikes)
            QVERIFY2(litter.removeOne(name), qPrintable(name + QStringLiteral(" is gone")));
        QVERIFY2(litter.size() <= 1 && TemporariesOfGame(mount.Path()) == litter, qPrintable(litter.join(QLatin1Char(' '))));
        leftBehind += int(litter.size());
    }
    qInfo("%s: %d saves killed, %d left a temporary file", qPrintable(kind), kills, leftBehind);
    const RomWriteResult written = WriteRomFile(path, documents[0], std::nullopt);
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(TemporariesOfGame(mount.Path()), QStringList());
    for (const QString& name : LookAlikes)
        QCOMPARE(ScratchContents(Native(mount.FilePath(name))), name.toUtf8());
}

void tst_FileSystems::nearlyFullFileSystemSavesInPlace_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"ext4", "exfat", "tmpfs"})
        QTest::newRow(kind) << kind;
}

// A 4 MiB file with 1 MiB free around it: there is no room for a second copy, but plenty for the
// changed bytes, so the save writes in place, every time, and leaves nothing behind.
void tst_FileSystems::nearlyFullFileSystemSavesInPlace()
{
    QFETCH(QString, kind);
    const ScratchMount mount(kind, 16);
    if (mount.Path().isEmpty())
        QSKIP(qPrintable(mount.SkipReason()));
    const QString path = mount.FilePath(QStringLiteral("game.nes"));
    QByteArray document = CountingBytes(4 * 1024 * 1024, 3);
    QVERIFY(WriteScratchFile(Native(path), document));
    QVERIFY(FillUpTo(mount.Path(), 1024 * 1024));
    const QStringList entries = Entries(mount.Path());
    for (int save = 0; save < 3; ++save) {
        document[1000 + save * 500000] = char(~document[1000 + save * 500000]);
        const RomWriteResult written = WriteRomFile(Native(path), document, std::nullopt);
        QVERIFY2(written.Written, qPrintable(written.Error));
        QCOMPARE(ScratchContents(Native(path)), document);
        QCOMPARE(Entries(mount.Path()), entries);
    }
}

void tst_FileSystems::folderThatKeepsItsNames_data()
{
    QTest::addColumn<int>("flag");
    QTest::newRow("append-only folder") << int(FS_APPEND_FL);
    QTest::newRow("immutable folder") << int(FS_IMMUTABLE_FL);
}

// chattr +a lets a temporary file in but neither renamed nor removed again, +i lets none in: the
// save goes in place, every time, and the folder holds what it held.
void tst_FileSystems::folderThatKeepsItsNames()
{
    QFETCH(int, flag);
    // tmpfs knows neither flag on a folder.
    const ScratchMount mount(QStringLiteral("ext4"), 8);
    if (mount.Path().isEmpty())
        QSKIP(qPrintable(mount.SkipReason()));
    const QString folder = mount.FilePath(QStringLiteral("roms"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("game.nes"));
    QByteArray document = CountingBytes(256 * 1024, 4);
    QVERIFY(WriteScratchFile(Native(path), document));
    const FolderFlagsUndone undone{folder};
    QVERIFY(SetInodeFlags(folder, flag, 0));
    const QStringList entries = Entries(folder);
    for (int save = 0; save < 3; ++save) {
        document[save * 1000] = char(~document[save * 1000]);
        const RomWriteResult written = WriteRomFile(Native(path), document, std::nullopt);
        QVERIFY2(written.Written, qPrintable(written.Error));
        QCOMPARE(ScratchContents(Native(path)), document);
        QCOMPARE(Entries(folder), entries);
    }
}

// The replacement gets the flags of the file it replaces (chattr +d +A +S).
void tst_FileSystems::inodeFlagsKept()
{
    const ScratchMount mount(QStringLiteral("ext4"), 8);
    if (mount.Path().isEmpty())
        QSKIP(qPrintable(mount.SkipReason()));
    const QString path = mount.FilePath(QStringLiteral("game.nes"));
    QVERIFY(WriteScratchFile(Native(path), CountingBytes(64 * 1024)));
    QVERIFY(SetInodeFlags(path, FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL, 0));
    const int before = InodeFlags(path);
    const ino_t inode = Stat(path).st_ino;
    const RomWriteResult written = WriteRomFile(Native(path), CountingBytes(64 * 1024, 9), std::nullopt);
    QVERIFY2(written.Written, qPrintable(written.Error));
    QVERIFY(Stat(path).st_ino != inode);
    QCOMPARE(InodeFlags(path), before);
}

// Both ways a save takes leave a file's privileges as a write into it would: its capability goes
// when its bytes change; its set-ID bits stay for a saver with CAP_FSETID (root) and go for one
// without, the set-group-ID bit with them only where the group may run the file.
void tst_FileSystems::privilegesFollowTheWriteRule_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("expectedMode");
    for (const bool inPlace : {false, true}) {
        const char* path = inPlace ? "in place" : "replaced";
        QTest::addRow("%s, as root", path) << inPlace << false << 06755 << true << 06755;
        QTest::addRow("%s, as nobody", path) << inPlace << true << 06755 << true << 0755;
        QTest::addRow("%s, as nobody, group may not run it", path) << inPlace << true << 06745 << true << 02745;
        QTest::addRow("%s, as nobody, same bytes", path) << inPlace << true << 06755 << false << 06755;
    }
}

void tst_FileSystems::privilegesFollowTheWriteRule()
{
    QFETCH(bool, inPlace);
    QFETCH(bool, asNobody);
    QFETCH(int, mode);
    QFETCH(bool, changed);
    QFETCH(int, expectedMode);
    if (::geteuid() != 0)
        QSKIP("set-ID bits, capabilities and saves as another user need root");
    const passwd* nobody = ::getpwnam("nobody");
    if (asNobody && !nobody)
        QSKIP("this system has no user nobody");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(::chmod(Native(dir.path()).constData(), 0777), 0);
    const uid_t user = asNobody ? nobody->pw_uid : 0;
    const gid_t group = asNobody ? nobody->pw_gid : 0;
    const QString path = dir.filePath(QStringLiteral("game.nes"));
    const QByteArray original = CountingBytes(64 * 1024);
    QVERIFY(WriteScratchFile(Native(path), original));
    if (inPlace)
        QCOMPARE(::link(Native(path).constData(), Native(dir.filePath(QStringLiteral("other.nes"))).constData()), 0);
    QCOMPARE(::chown(Native(path).constData(), user, group), 0);
    QCOMPARE(::chmod(Native(path).constData(), mode_t(mode)), 0);
    const QByteArray capability = CapabilityValue();
    if (::setxattr(Native(path).constData(), "security.capability", capability.constData(), size_t(capability.size()), 0) != 0)
        QSKIP(qPrintable(QStringLiteral("cannot give a file a capability here: ") + qt_error_string(errno)));

    QByteArray document = original;
    if (changed)
        document[500] = char(~document[500]);
    QCOMPARE(SaveAs(user, group, Native(path), document), QStringLiteral("written"));
    QCOMPARE(ScratchContents(Native(path)), document);
    QCOMPARE(QString::number(Stat(path).st_mode & 07777, 8), QString::number(expectedMode, 8));
    QCOMPARE(HasCapability(path), !changed);
    QCOMPARE(Stat(path).st_uid, user);
    QCOMPARE(TemporariesOfGame(dir.path()), QStringList());
}

// A writable file bind-mounted into a read-only mount takes no replacement beside it (EROFS),
// but can be written itself.
void tst_FileSystems::writableFileInReadOnlyFolder()
{
    if (::geteuid() != 0)
        QSKIP("bind mounts need root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString below = dir.filePath(QStringLiteral("below"));
    const QString readOnly = dir.filePath(QStringLiteral("read-only"));
    QVERIFY(QDir().mkpath(below));
    QVERIFY(QDir().mkpath(readOnly));
    const QString source = QDir(below).filePath(QStringLiteral("game.nes"));
    QVERIFY(WriteScratchFile(Native(source), CountingBytes(64 * 1024)));
    struct Unmount {
        QStringList Points;
        ~Unmount()
        {
            for (auto point = Points.crbegin(); point != Points.crend(); ++point)
                ::umount2(QFile::encodeName(*point).constData(), MNT_DETACH);
        }
    } unmount;
    const QString path = QDir(readOnly).filePath(QStringLiteral("game.nes"));
    if (::mount(Native(below).constData(), Native(readOnly).constData(), nullptr, MS_BIND, nullptr) != 0)
        QSKIP("bind mounts need CAP_SYS_ADMIN, which this machine does not give");
    unmount.Points << readOnly;
    QCOMPARE(::mount(nullptr, Native(readOnly).constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    QCOMPARE(::mount(Native(source).constData(), Native(path).constData(), nullptr, MS_BIND, nullptr), 0);
    unmount.Points << path;

    const QByteArray document = CountingBytes(64 * 1024, 6);
    const RomWriteResult written = WriteRomFile(Native(path), document, std::nullopt);
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(ScratchContents(Native(source)), document);
    QCOMPARE(Entries(below), QStringList{QStringLiteral("game.nes")});
}

void tst_FileSystems::locksThatFail_data()
{
    QTest::addColumn<bool>("staleTemporary");
    QTest::newRow("the new temporary's lock fails") << false;
    QTest::newRow("the lock of a stale temporary fails") << true;
}

// Where the file system gives no lock (ENOLCK: NFS without its lock service), the save neither
// fails nor leaves its temporary: it writes in place, and a stale temporary is removed all the
// same.
void tst_FileSystems::locksThatFail()
{
    QFETCH(bool, staleTemporary);
    const ScratchMount mount(QStringLiteral("bindfs"), 0);
    if (mount.Path().isEmpty())
        QSKIP(qPrintable(mount.SkipReason()));
    const QString path = mount.FilePath(QStringLiteral("game.nes"));
    QVERIFY(WriteScratchFile(Native(path), CountingBytes(64 * 1024)));
    if (staleTemporary)
        QVERIFY(WriteScratchFile(Native(mount.FilePath(QStringLiteral(".game.nes.tintwright-0a1b2c3d"))), "half"));
    const QByteArray document = CountingBytes(64 * 1024, 7);
    RomWriteResult written;
    {
        const SystemCallFaults::Disarm disarm;
        SystemCallFaults::FailingLock = {1, ENOLCK, true};
        written = WriteRomFile(Native(path), document, std::nullopt);
        QVERIFY(SystemCallFaults::AllDue());
    }
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(ScratchContents(Native(path)), document);
    QCOMPARE(Entries(mount.Path()), QStringList{QStringLiteral("game.nes")});
}

QTEST_GUILESS_MAIN(tst_FileSystems)
#include "tst_FileSystems.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ChildReport.h"
#include "RomFile.h"
#include "SaveFolder.h"
#include "ScratchFiles.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// Saves of real files by root and by an unprivileged user, in the places where a save can go
// wrong: handing a file to its saver, dropping its access list, splitting its hard links or
// following a swapped folder.
class tst_SaveAsUser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveChangesNothingButTheBytes_data();
    void saveChangesNothingButTheBytes();

private:
    // Makes what a case needs around the file at path in folder, owned by the saver; the path to
    // save, or, where this machine cannot make the case, the reason (no path).
    using SetUp = QString (tst_SaveAsUser::*)(const QByteArray& folder, const QByteArray& path);
    struct Case {
        const char* Kind;
        SetUp Make;
    };
    static const Case Cases[];

    QString OwnReadOnlyFile(const QByteArray& folder, const QByteArray& path);
    QString RootsFileInOpenFolder(const QByteArray& folder, const QByteArray& path);
    QString OwnFileOfForeignGroup(const QByteArray& folder, const QByteArray& path);
    QString AccessListAndAttribute(const QByteArray& folder, const QByteArray& path);
    QString FolderWithDefaultAccessList(const QByteArray& folder, const QByteArray& path);
    QString HardLink(const QByteArray& folder, const QByteArray& path);
    QString OthersFileInStickyFolder(const QByteArray& folder, const QByteArray& path);
    QString BindMountedFile(const QByteArray& folder, const QByteArray& path);
    QString FolderSwappedForLink(const QByteArray& folder, const QByteArray& path);
    template <int Length>
    QString LongPath(const QByteArray& folder, const QByteArray& path);
    // Notes a set-up step that failed, so a case never passes on a fixture it did not get.
    void Expect(bool done, const char* call)
    {
        if (!done)
            m_setUpFaults << QStringLiteral("%1: %2").arg(QLatin1String(call), qt_error_string(errno));
    }

    uid_t m_nobody = 0;
    gid_t m_nogroup = 0;
    // Who saves in the current case.
    uid_t m_saver = 0;
    gid_t m_saverGroup = 0;
    std::unique_ptr<SaveFolder> m_dir;
    QStringList m_mounts;
    // Where the document was opened from, for the cases that change the path after the open.
    std::optional<FileOrigin> m_origin;
    QByteArray m_otherFile;
    QStringList m_setUpFaults;
};

namespace {

// Everything about a file but its bytes that a save must keep.
struct Identity {
    mode_t Mode = 0;
    uid_t Owner = 0;
    gid_t Group = 0;
    nlink_t Links = 0;
    QMap<QByteArray, QByteArray> Attributes;

    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const QByteArray& path)
{
    Identity identity;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return identity;
    identity = {info.st_mode, info.st_uid, info.st_gid, info.st_nlink, {}};
    QByteArray names(65536, '\0');
    const ssize_t size = ::llistxattr(path.constData(), names.data(), size_t(names.size()));
    for (const QByteArray& name : names.left(qMax<ssize_t>(size, 0)).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t length = ::lgetxattr(path.constData(), name.constData(), value.data(), size_t(value.size()));
        identity.Attributes.insert(name, value.left(qMax<ssize_t>(length, 0)));
    }
    return identity;
}

char* toString(const Identity& identity)
{
    QByteArray text = QByteArray::number(identity.Mode, 8) + ' ' + QByteArray::number(identity.Owner) + ':'
                    + QByteArray::number(identity.Group) + " links " + QByteArray::number(qulonglong(identity.Links));
    for (auto attribute = identity.Attributes.cbegin(); attribute != identity.Attributes.cend(); ++attribute)
        text += ' ' + attribute.key() + '=' + attribute.value().toHex();
    return qstrdup(text.constData());
}

bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Saves in a child process that runs as the given user with no supplementary groups, as
// `setpriv --reuid --regid --clear-groups` would; "written" or the error text.
QString SaveAs(uid_t user, gid_t group, const QByteArray& path, const QByteArray& bytes,
               const std::optional<FileOrigin>& origin)
{
    const std::optional<QByteArray> report = ReportFromChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 || ::setresuid(user, user, user) != 0)
            ::_exit(2);
        const RomWriteResult written = WriteRomFile(path, bytes, origin);
        return written.Written ? QByteArray("written") : written.Error.toUtf8();
    });
    return report ? QString::fromUtf8(*report) : QStringLiteral("<child failed>");
}

// Makes folders one part at a time below base until the path to a file named in them is
// exactly length bytes long, which may be more than the system takes in one call.
QByteArray DeepPath(const QByteArray& base, int length)
{
    QByteArray path = base;
    int folder = ::open(base.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    while (length - path.size() > 256) {
        const QByteArray name(200, 'd');
        ::mkdirat(folder, name.constData(), 0755);
        const int next = ::openat(folder, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        folder = next;
        path += '/' + name;
    }
    ::close(folder);
    return path + '/' + QByteArray(length - path.size() - 1, 'f');
}

// Writes bytes to a path of any length, one folder at a time.
bool WriteDeep(const QByteArray& base, const QByteArray& path, const QByteArray& bytes, uid_t owner)
{
    int folder = ::open(base.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const QList<QByteArray> parts = path.mid(base.size() + 1).split('/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const int next = ::openat(folder, parts[i].constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        folder = next;
    }
    const int fd = ::openat(folder, parts.last().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    const bool owned = ::fchown(fd, owner, gid_t(-1)) == 0 && ::fchownat(folder, "", owner, gid_t(-1), AT_EMPTY_PATH) == 0;
    ::close(fd);
    ::close(folder);
    return written && owned;
}

} // namespace

void tst_SaveAsUser::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("files of other users and saves as another user need root");
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    if (!nobody)
        QSKIP("this system has no user nobody");
    m_nobody = nobody->pw_uid;
    m_nogroup = nogroup ? nogroup->gr_gid : nobody->pw_gid;
}

void tst_SaveAsUser::init()
{
    m_dir = std::make_unique<SaveFolder>();
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
    m_origin.reset();
    m_otherFile.clear();
    m_setUpFaults.clear();
}

void tst_SaveAsUser::cleanup()
{
    for (const QString& mount : std::as_const(m_mounts))
        ::umount2(QFile::encodeName(mount).constData(), MNT_DETACH);
    m_mounts.clear();
    // Qt removes no folder whose path the system does not take in one call.
    QVERIFY(Run(QStringLiteral("rm"), {QStringLiteral("-rf"), m_dir->path()}));
    m_dir.reset();
}

QString tst_SaveAsUser::OwnReadOnlyFile(const QByteArray&, const QByteArray& path)
{
    Expect(::chmod(path.constData(), 0444) == 0, "chmod");
    return QFile::decodeName(path);
}

QString tst_SaveAsUser::RootsFileInOpenFolder(const QByteArray& folder, const QByteArray& path)
{
    Expect(::chown(path.constData(), 0, 0) == 0, "chown");
    Expect(::chmod(folder.constData(), 0777) == 0, "chmod");
    return QFile::decodeName(path);
}

QString tst_SaveAsUser::OwnFileOfForeignGroup(const QByteArray&, const QByteArray& path)
{
    Expect(::chown(path.constData(), m_saver, 4242) == 0, "chown");
    Expect(::chmod(path.constData(), 0664) == 0, "chmod");
    return QFile::decodeName(path);
}

QString tst_SaveAsUser::AccessListAndAttribute(const QByteArray&, const QByteArray& path)
{
    Expect(::chown(path.constData(), 0, 0) == 0, "chown");
    Expect(::chmod(path.constData(), 0640) == 0, "chmod");
    if (!Run(QStringLiteral("setfacl"), {QStringLiteral("-m"), QStringLiteral("u:nobody:rw"), QFile::decodeName(path)})
        || !Run(QStringLiteral("setfattr"), {QStringLiteral("-n"), QStringLiteral("user.note"), QStringLiteral("-v"),
                                             QStringLiteral("keep"), QFile::decodeName(path)}))
        return QStringLiteral("setfacl or setfattr failed: no acl and attr tools, or no ACL and user "
                              "attributes on this file system");
    return QFile::decodeName(path);
}

// A new file in the folder would get the default list; the replacement must not keep it.
QString tst_SaveAsUser::FolderWithDefaultAccessList(const QByteArray& folder, const QByteArray& path)
{
    if (!Run(QStringLiteral("setfacl"), {QStringLiteral("-d"), QStringLiteral("-m"), QStringLiteral("u:nobody:rwx"),
                                         QFile::decodeName(folder)}))
        return QStringLiteral("setfacl failed: no acl tools, or no ACLs on this file system");
    return QFile::decodeName(path);
}

QString tst_SaveAsUser::HardLink(const QByteArray& folder, const QByteArray& path)
{
    m_otherFile = folder + "/b.nes";
    Expect(::link(path.constData(), m_otherFile.constData()) == 0, "link");
    return QFile::decodeName(path);
}

QString tst_SaveAsUser::OthersFileInStickyFolder(const QByteArray& folder, const QByteArray& path)
{
    Expect(::chown(folder.constData(), 0, 0) == 0, "chown");
    Expect(::chmod(folder.constData(), 01777) == 0, "chmod");
    Expect(::chown(path.constData(), 4321, 4321) == 0, "chown");
    Expect(::chmod(path.constData(), 0666) == 0, "chmod");
    return QFile::decodeName(path);
}

QString tst_SaveAsUser::BindMountedFile(const QByteArray& folder, const QByteArray& path)
{
    m_otherFile = folder + "/source.nes";
    Expect(WriteScratchFile(m_otherFile, CountingBytes(64 * 1024)), "write");
    Expect(::chown(m_otherFile.constData(), m_saver, m_saverGroup) == 0, "chown");
    if (::mount(m_otherFile.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return QStringLiteral("bind mounts need CAP_SYS_ADMIN, which this machine does not give");
    m_mounts << QFile::decodeName(path);
    return QFile::decodeName(path);
}

QString tst_SaveAsUser::FolderSwappedForLink(const QByteArray& folder, const QByteArray& path)
{
    m_origin = ReadRomFile(path).Origin;
    const QByteArray elsewhere = m_dir->Native(QStringLiteral("elsewhere"));
    Expect(::mkdir(elsewhere.constData(), 0777) == 0, "mkdir");
    m_otherFile = elsewhere + "/a.nes";
    Expect(WriteScratchFile(m_otherFile, CountingBytes(64 * 1024)), "write");
    Expect(::chown(m_otherFile.constData(), m_saver, m_saverGroup) == 0, "chown");
    Expect(::rename(folder.constData(), m_dir->Native(QStringLiteral("d.real")).constData()) == 0, "rename");
    Expect(::symlink(elsewhere.constData(), folder.constData()) == 0, "symlink");
    return QFile::decodeName(path);
}

template <int Length>
QString tst_SaveAsUser::LongPath(const QByteArray&, const QByteArray&)
{
    const QByteArray base = QFile::encodeName(m_dir->path());
    const QByteArray deep = DeepPath(base, Length);
    Expect(WriteDeep(base, deep, CountingBytes(64 * 1024), m_saver), "write");
    return QFile::decodeName(deep);
}

const tst_SaveAsUser::Case tst_SaveAsUser::Cases[] = {
    {"own 0444 file", &tst_SaveAsUser::OwnReadOnlyFile},
    {"root's 0644 file in a 0777 folder", &tst_SaveAsUser::RootsFileInOpenFolder},
    {"own file of a group the user is not in", &tst_SaveAsUser::OwnFileOfForeignGroup},
    {"access list and attribute", &tst_SaveAsUser::AccessListAndAttribute},
    {"file without an access list in a folder with a default one", &tst_SaveAsUser::FolderWithDefaultAccessList},
    {"hard link", &tst_SaveAsUser::HardLink},
    {"another user's 0666 file in a sticky folder", &tst_SaveAsUser::OthersFileInStickyFolder},
    {"bind-mounted file", &tst_SaveAsUser::BindMountedFile},
    {"folder swapped for a link after the open", &tst_SaveAsUser::FolderSwappedForLink},
    {"4086-byte path", &tst_SaveAsUser::LongPath<4086>},
    {"5000-byte path", &tst_SaveAsUser::LongPath<5000>},
};

// Either the save is refused and the file is as it was, or the file holds the document; either
// way its mode, owner, group, attributes and links are what they were, its other name shows what
// it shows, and the folder holds no temporary file.
void tst_SaveAsUser::saveChangesNothingButTheBytes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<QString>("refusal");
    const QString denied = qt_error_string(EACCES);
    const QString elsewhere = QStringLiteral("Its path now leads to another folder than when it was opened or saved.");
    const struct {
        const char* kind;
        bool asNobody;
        QString refusal;
    } cases[] = {
        {"own 0444 file", true, denied},
        {"own 0444 file", false, {}},
        {"root's 0644 file in a 0777 folder", true, denied},
        {"own file of a group the user is not in", true, {}},
        {"access list and attribute", true, {}},
        {"access list and attribute", false, {}},
        {"file without an access list in a folder with a default one", false, {}},
        {"file without an access list in a folder with a default one", true, {}},
        {"hard link", true, {}},
        {"hard link", false, {}},
        {"another user's 0666 file in a sticky folder", true, {}},
        {"bind-mounted file", false, {}},
        {"folder swapped for a link after the open", false, elsewhere},
        {"folder swapped for a link after the open", true, elsewhere},
        {"4086-byte path", true, {}},
        {"4086-byte path", false, {}},
        {"5000-byte path", false, {}},
    };
    for (const auto& row : cases)
        QTest::addRow("%s, as %s", row.kind, row.asNobody ? "nobody" : "root") << row.kind << row.asNobody << row.refusal;
}

void tst_SaveAsUser::saveChangesNothingButTheBytes()
{
    QFETCH(QString, kind);
    const auto setUp = std::find_if(std::cbegin(Cases), std::cend(Cases),
                                    [&kind](const Case& known) { return kind == QLatin1String(known.Kind); });
    QVERIFY(setUp != std::cend(Cases));
    QFETCH(bool, asNobody);
    QFETCH(QString, refusal);
    m_saver = asNobody ? m_nobody : 0;
    m_saverGroup = asNobody ? m_nogroup : 0;
    const QByteArray folder = m_dir->Native(QStringLiteral("d"));
    Expect(::mkdir(folder.constData(), 0755) == 0, "mkdir");
    Expect(::chown(folder.constData(), m_saver, m_saverGroup) == 0, "chown");
    const QByteArray file = folder + "/a.nes";
    Expect(WriteScratchFile(file, CountingBytes(64 * 1024)), "write");
    Expect(::chown(file.constData(), m_saver, m_saverGroup) == 0, "chown");
    const QString made = (this->*setUp->Make)(folder, file);
    QVERIFY2(m_setUpFaults.isEmpty(), qPrintable(m_setUpFaults.join(QStringLiteral("; "))));
    if (!made.startsWith(QLatin1Char('/')))
        QSKIP(qPrintable(QStringLiteral("cannot make this case here: ") + made));
    const QByteArray path = QFile::encodeName(made);
    // A path the system does not take in one call is checked through the save's own reads.
    const bool deep = path.size() >= PATH_MAX;
    const QByteArray original = CountingBytes(64 * 1024);
    const RomReadResult opened = ReadRomFile(path);
    if (!m_origin) {
        QVERIFY2(opened.Result == RomReadResult::Outcome::Loaded, qPrintable(opened.Error));
        QCOMPARE(opened.Bytes, original);
    }
    const Identity before = deep ? Identity{} : IdentityOf(path);
    const QByteArray otherBefore = m_otherFile.isEmpty() ? QByteArray() : ScratchContents(m_otherFile);

    QByteArray document = original;
    document[100] = char(~document[100]);
    document[40000] = char(~document[40000]);
    const QString result = SaveAs(m_saver, m_saverGroup, path, document,
                                  m_origin ? m_origin : std::optional(opened.Origin));
    QCOMPARE(result, refusal.isEmpty() ? QStringLiteral("written") : refusal);

    const RomReadResult after = ReadRomFile(path);
    QCOMPARE(after.Result, RomReadResult::Outcome::Loaded);
    if (m_origin) {
        QCOMPARE(ScratchContents(m_dir->Native(QStringLiteral("d.real/a.nes"))), original);
        QCOMPARE(ScratchContents(m_otherFile), otherBefore);
        return;
    }
    QCOMPARE(after.Bytes, refusal.isEmpty() ? document : original);
    if (!deep)
        QCOMPARE(IdentityOf(path), before);
    if (!m_otherFile.isEmpty())
        QCOMPARE(ScratchContents(m_otherFile), after.Bytes);
    if (!deep) {
        const QStringList entries = QDir(QFileInfo(made).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        QCOMPARE(entries.filter(QStringLiteral(".tintwright-")), QStringList());
    }
}

QTEST_GUILESS_MAIN(tst_SaveAsUser)
#include "tst_SaveAsUser.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ChildReport.h"
#include "FileDescriptor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The program finds its palette beside itself in a folder of any depth: also where the folder's
// path is longer than PATH_MAX, which /proc cannot write out, and where it was started through a
// link.
class tst_RunningExecutable : public QObject {
    Q_OBJECT
private slots:
    void findsItselfInFolderOfAnyDepth_data();
    void findsItselfInFolderOfAnyDepth();
};

namespace {

// Folders below a scratch folder, made and removed one part at a time through their descriptors,
// since no single path of theirs may reach the system.
class DeepFolder {
public:
    // Each call gets a single name relative to the folder before it, so no call sees the growing
    // path. A failure ends the loop early and leaves a shallower chain.
    DeepFolder(const QString& base, int depth)
    {
        m_folders.emplace_back(::open(QFile::encodeName(base).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        for (int i = 0; i < depth && m_folders.back().IsOpen(); ++i) {
            if (::mkdirat(m_folders.back().get(), Part, 0700) != 0)
                break;
            m_folders.emplace_back(::openat(m_folders.back().get(), Part, O_PATH | O_DIRECTORY | O_CLOEXEC));
        }
    }
    ~DeepFolder()
    {
        // Files go first, since a folder that still holds something cannot be removed.
        for (const QByteArray& name : m_files)
            ::unlinkat(Deepest(), name.constData(), 0);
        // Works from the deepest folder up: the last descriptor is dropped, then its folder is
        // removed by name from the parent, which is now last. With three descriptors it runs
        // twice, and the base itself stays.
        for (size_t i = m_folders.size(); i-- > 1;) {
            m_folders.pop_back();
            ::unlinkat(m_folders.back().get(), Part, AT_REMOVEDIR);
        }
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    [[nodiscard]] int Deepest() const { return m_folders.back().get(); }
    [[nodiscard]] qsizetype PathLength(const QString& base) const
    {
        // sizeof counts the terminating zero of Part, which stands in for the slash before each
        // part.
        return QFile::encodeName(base).size() + qsizetype(m_folders.size() - 1) * qsizetype(sizeof Part);
    }
    bool Write(const QByteArray& name, const QByteArray& bytes, mode_t mode)
    {
        const FileDescriptor fd(::openat(Deepest(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (!fd.IsOpen())
            return false;
        m_files << name;
        // The mode given at creation is cut by the umask, so fchmod sets it in full; the copy
        // needs its execute bits.
        return ::write(fd.get(), bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fchmod(fd.get(), mode) == 0;
    }
    bool Link(const QByteArray& name, const QByteArray& target)
    {
        if (::symlinkat(target.constData(), Deepest(), name.constData()) != 0)
            return false;
        m_files << name;
        return true;
    }

private:
    static constexpr char Part[] = "a-folder-name-of-two-hundred-bytes-so-that-twenty-of-them-are-longer-than-PATH_MAX-"
                                   "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                   "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
    // The base comes first, then one descriptor for each part, so the list is not empty while the
    // object is in use and Deepest() can rely on back().
    std::vector<FileDescriptor> m_folders;
    QByteArrayList m_files;
};

// Runs ./command in folder, as a shell started there would, and returns what it wrote.
std::optional<QByteArray> RunIn(int folder, const QByteArray& command)
{
    int channel[2];
    // Close-on-exec keeps both pipe ends out of the started program, except for the copy that dup2
    // makes as its standard output.
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        const QByteArray relative = "./" + command;
        // Only the child changes folder, so the test's own working directory stays. The program is
        // named relative to it because its absolute path may be too long for exec.
        if (::fchdir(folder) == 0 && ::dup2(channel[1], STDOUT_FILENO) >= 0)
            ::execl(relative.constData(), relative.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(channel[1]);
    QFile output;
    if (child < 0 || !output.open(channel[0], QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        ::close(channel[0]);
        return std::nullopt;
    }
    // Reading to the end comes before waiting: a child that filled the pipe would otherwise block
    // while the parent waited for its exit.
    const QByteArray written = output.readAll();
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return written;
}

} // namespace

void tst_RunningExecutable::findsItselfInFolderOfAnyDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("a short path") << 1 << false;
    QTest::newRow("a short path, through a link") << 1 << true;
    QTest::newRow("longer than PATH_MAX") << 24 << false;
    QTest::newRow("longer than PATH_MAX, through a link") << 24 << true;
}

void tst_RunningExecutable::findsItselfInFolderOfAnyDepth()
{
    QFETCH(int, depth);
    QFETCH(bool, throughLink);
    QTemporaryDir base;
    QFile printer(QStringLiteral(TINTWRIGHT_PATH_PRINTER));
    QVERIFY(printer.open(QIODevice::ReadOnly));
    // Declared after base, so it is destroyed first and has taken the deep folders away by the
    // time the temporary folder removes itself.
    DeepFolder folder(base.path(), depth);
    // Also shows that the deep rows got their full depth: a chain cut short below the limit would
    // fail here.
    QCOMPARE(folder.PathLength(base.path()) > PATH_MAX, depth > 1);
    QVERIFY(folder.Write("printer", printer.readAll(), 0755));
    QVERIFY(folder.Write("printer.pal", QByteArray(192, '\x7f'), 0644));
    if (throughLink)
        QVERIFY(folder.Link("started-by-link", "printer"));

    const std::optional<QByteArray> output = RunIn(folder.Deepest(), throughLink ? "started-by-link" : "printer");
    QVERIFY(output);
    const QByteArrayList lines = output->split('\n');
    QCOMPARE(lines.value(1), QByteArray("loaded"));
    // For the link rows this means the reported path is that of the file itself, not of
    // started-by-link.
    QVERIFY2(lines.value(0).endsWith("/printer"), lines.value(0).constData());
}

QTEST_GUILESS_MAIN(tst_RunningExecutable)
#include "tst_RunningExecutable.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "HelperProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

// A helper program is started bare, and reaped with its true exit status, whether or not the
// system could give a descriptor to watch it by.
class tst_HelperProcess : public QObject {
    Q_OBJECT
private slots:
    void helperGetsOnlyStandardDescriptors();
    void helperReapedThroughSignals_data();
    void helperReapedThroughSignals();
    void helperWithoutDescriptorStillReaped_data();
    void helperWithoutDescriptorStillReaped();
};

namespace {

QByteArray FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::atomic<int> alarmsCaught{0};

// Sends this process SIGALRM every millisecond while it lives, through a handler that lets every
// blocking call it interrupts fail with EINTR rather than restart.
class AlarmStorm {
public:
    AlarmStorm()
    {
        alarmsCaught = 0;
        struct sigaction action {};
        action.sa_handler = [](int) { ++alarmsCaught; };
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, &m_saved);
        const itimerval every{{0, 1000}, {0, 1000}};
        ::setitimer(ITIMER_REAL, &every, nullptr);
    }
    ~AlarmStorm()
    {
        const itimerval never{};
        ::setitimer(ITIMER_REAL, &never, nullptr);
        ::sigaction(SIGALRM, &m_saved, nullptr);
    }
    AlarmStorm(const AlarmStorm&) = delete;
    AlarmStorm& operator=(const AlarmStorm&) = delete;

private:
    struct sigaction m_saved {};
};

// Takes every descriptor this process may still open, as a program short of them would be, and
// gives them back when it goes.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = 256;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_taken.push_back(fd);
    }
    ~DescriptorsUsedUp()
    {
        for (const int fd : m_taken)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

private:
    rlimit m_saved{};
    std::vector<int> m_taken;
};

// A process that has ended but not been reaped keeps its /proc entry as a zombie.
bool ProcessGone(pid_t pid)
{
    return !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

} // namespace

// Whatever this process holds open without close-on-exec, as libraries leave descriptors, stays
// out of the helper: it gets its input, output and error only.
void tst_HelperProcess::helperGetsOnlyStandardDescriptors()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const FileDescriptor inherited(::open("/dev/null", O_RDONLY));
    int pipeEnds[2] = {-1, -1};
    QVERIFY(::pipe(pipeEnds) == 0);
    const FileDescriptor pipeRead(pipeEnds[0]);
    const FileDescriptor pipeWrite(pipeEnds[1]);
    QVERIFY(inherited.IsOpen());
    QVERIFY(!(::fcntl(inherited.get(), F_GETFD) & FD_CLOEXEC));

    const QByteArray listing = QFile::encodeName(folder.filePath(QStringLiteral("descriptors")));
    const HelperProcess helper =
        StartHelperProcess(TINTWRIGHT_DESCRIPTOR_LISTER, {QByteArrayLiteral("descriptor_lister"), listing});
    QVERIFY(helper.Descriptor.IsOpen());
    QVERIFY(ReapHelperProcess(helper));
    QCOMPARE(FileText(QFile::decodeName(listing)), QByteArray("0\n1\n2\n"));
}

void tst_HelperProcess::helperReapedThroughSignals_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("succeeded");
    QTest::newRow("succeeds") << QStringLiteral("sleep 0.3; exit 0") << true;
    QTest::newRow("fails") << QStringLiteral("sleep 0.3; exit 3") << false;
    QTest::newRow("dies by a signal") << QStringLiteral("sleep 0.3; kill -TERM $$") << false;
}

// Signals arriving while the helper is waited for change nothing about what it is found to have done.
void tst_HelperProcess::helperReapedThroughSignals()
{
    QFETCH(QString, script);
    QFETCH(bool, succeeded);
    const AlarmStorm storm;
    const HelperProcess helper =
        StartHelperProcess("/bin/sh", {QByteArrayLiteral("sh"), QByteArrayLiteral("-c"), script.toUtf8()});
    QVERIFY(helper.Descriptor.IsOpen());
    QCOMPARE(ReapHelperProcess(helper), succeeded);
    QVERIFY2(alarmsCaught > 10, "no signals arrived while the helper was waited for");
}

void tst_HelperProcess::helperWithoutDescriptorStillReaped_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("succeeded");
    QTest::newRow("succeeds") << QStringLiteral("sleep 0.2; exit 0") << true;
    QTest::newRow("fails") << QStringLiteral("sleep 0.2; exit 3") << false;
}

// With every descriptor in use the helper still starts but gets no descriptor to be watched by;
// it is asked about until it has ended, then reaped, with its true exit status, and leaves no
// zombie behind.
void tst_HelperProcess::helperWithoutDescriptorStillReaped()
{
    QFETCH(QString, script);
    QFETCH(bool, succeeded);
    HelperProcess helper;
    {
        const DescriptorsUsedUp usedUp;
        helper = StartHelperProcess("/bin/sh", {QByteArrayLiteral("sh"), QByteArrayLiteral("-c"), script.toUtf8()});
    }
    QVERIFY(helper.Started());
    QVERIFY(!helper.Descriptor.IsOpen());
    QCOMPARE(ReapHelperProcessIfEnded(helper), std::nullopt);
    std::optional<bool> ended;
    QDeadlineTimer deadline(5000);
    while (!ended && !deadline.hasExpired()) {
        QTest::qSleep(20);
        ended = ReapHelperProcessIfEnded(helper);
    }
    QVERIFY2(ended, "the helper never ended");
    QCOMPARE(*ended, succeeded);
    QVERIFY2(ProcessGone(helper.Pid), "the helper was never reaped");
}

QTEST_GUILESS_MAIN(tst_HelperProcess)
#include "tst_HelperProcess.moc"

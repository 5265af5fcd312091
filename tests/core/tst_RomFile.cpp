#include "RomFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

class tst_RomFile : public QObject {
    Q_OBJECT
private slots:
    void loadPaletteFile_data();
    void loadPaletteFile();
    void readRomFile_data();
    void readRomFile();
    void readRefusesWhatIsNoDocument_data();
    void readRefusesWhatIsNoDocument();
    void writeReplacesContentExactly_data();
    void writeReplacesContentExactly();
    void writeKeepsPermissions();
    void failedWriteLeavesFileAsItWas_data();
    void failedWriteLeavesFileAsItWas();
    void writeFailingPartWayLosesNothing();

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

} // namespace

QString tst_RomFile::Fixture(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

void tst_RomFile::loadPaletteFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("missing") << -1 << false;
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("one byte short") << 191 << false;
    QTest::newRow("exactly 64 colours") << 192 << true;
    QTest::newRow("one byte more") << 193 << true;
    QTest::newRow("eight colour sets") << 1536 << true;
}

void tst_RomFile::loadPaletteFile()
{
    QFETCH(int, size);
    QFETCH(bool, loaded);
    const QByteArray bytes = Counting(qMax(size, 0), 1);
    const QString path = size < 0 ? m_dir.filePath(QStringLiteral("absent.pal"))
                                  : Fixture(QStringLiteral("p%1.pal").arg(size), bytes);
    PaletteTable table;
    table.Entries[200] = {9, 9, 9};
    QVERIFY(LoadPaletteFile(path, table));
    for (int i = 0; i < 64; ++i) {
        const Rgb expected = loaded ? Rgb{static_cast<uint8_t>(bytes[3 * i]), static_cast<uint8_t>(bytes[3 * i + 1]),
                                          static_cast<uint8_t>(bytes[3 * i + 2])}
                                    : Rgb{};
        QCOMPARE(table.Entry(i), expected);
    }
    QCOMPARE(table.Entry(64), Rgb{});
    QCOMPARE(table.Entry(200), (Rgb{9, 9, 9}));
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
    const RomReadResult read = ReadRomFile(Fixture(QStringLiteral("rom%1.nes").arg(size), bytes));
    QCOMPARE(read.Result, RomReadResult::Outcome::Loaded);
    QCOMPARE(read.Bytes, bytes);
    QVERIFY(read.Error.isEmpty());
}

void tst_RomFile::readRefusesWhatIsNoDocument_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("outcome");
    const auto missing = static_cast<int>(RomReadResult::Outcome::Missing);
    const auto failed = static_cast<int>(RomReadResult::Outcome::Failed);
    QTest::newRow("missing file") << "missing" << missing;
    QTest::newRow("missing folder on the way") << "missing-folder" << missing;
    QTest::newRow("empty path") << "empty-path" << missing;
    QTest::newRow("folder") << "folder" << missing;
    QTest::newRow("FIFO without a writer") << "fifo" << failed;
    QTest::newRow("character device") << "device" << failed;
    QTest::newRow("socket") << "socket" << failed;
    QTest::newRow("symbolic link loop") << "loop" << failed;
    QTest::newRow("larger than 2 GiB - 1") << "huge" << failed;
}

void tst_RomFile::readRefusesWhatIsNoDocument()
{
    QFETCH(QString, kind);
    QFETCH(int, outcome);
    QString path = m_dir.filePath(kind);
    if (kind == QLatin1String("missing-folder")) {
        path = m_dir.filePath(QStringLiteral("no/such/folder/game.nes"));
    } else if (kind == QLatin1String("empty-path")) {
        path.clear();
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir.path()).mkpath(kind));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("socket")) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray local = QFile::encodeName(path);
        QVERIFY(local.size() < static_cast<qsizetype>(sizeof address.sun_path));
        qstrncpy(address.sun_path, local.constData(), sizeof address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    } else if (kind == QLatin1String("loop")) {
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("loop2")), path));
        QVERIFY(QFile::link(path, m_dir.filePath(QStringLiteral("loop2"))));
    } else if (kind == QLatin1String("huge")) {
        // Sparse: takes no room on disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(INT32_MAX) + 1));
    }
    const RomReadResult read = ReadRomFile(path);
    QCOMPARE(static_cast<int>(read.Result), outcome);
    QVERIFY(read.Bytes.isEmpty());
    QCOMPARE(read.Error.isEmpty(), read.Result != RomReadResult::Outcome::Failed);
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
    const RomWriteResult written = WriteRomFile(path, bytes);
    QVERIFY2(written.Written, qPrintable(written.Error));
    QCOMPARE(Contents(path), bytes);
}

void tst_RomFile::writeKeepsPermissions()
{
    const QString path = Fixture(QStringLiteral("perm.nes"), Counting(64));
    const QByteArray local = QFile::encodeName(path);
    QCOMPARE(::chmod(local.constData(), 0640), 0);
    QVERIFY(WriteRomFile(path, Counting(64, 3)).Written);
    struct stat info {};
    QCOMPARE(::stat(local.constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0640u);
}

void tst_RomFile::failedWriteLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing folder") << "missing-folder";
    QTest::newRow("target is a folder") << "folder";
    QTest::newRow("target below a file") << "below-file";
}

void tst_RomFile::failedWriteLeavesFileAsItWas()
{
    QFETCH(QString, kind);
    QString path;
    if (kind == QLatin1String("missing-folder")) {
        path = m_dir.filePath(QStringLiteral("gone/game.nes"));
    } else if (kind == QLatin1String("folder")) {
        path = m_dir.filePath(QStringLiteral("a-folder.nes"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("a-folder.nes/inside")));
    } else {
        path = Fixture(QStringLiteral("plain"), "x") + QStringLiteral("/game.nes");
    }
    const RomWriteResult written = WriteRomFile(path, Counting(300));
    QVERIFY(!written.Written);
    QVERIFY(!written.Error.isEmpty());
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(path).exists(QStringLiteral("inside")));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("game")).size(), 0);
}

// A disk that fills up mid-write is simulated with a file size limit; root is subject to it too.
void tst_RomFile::writeFailingPartWayLosesNothing()
{
    const QByteArray original = Counting(1000, 5);
    const QString path = Fixture(QStringLiteral("partway.nes"), original);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const RomWriteResult written = WriteRomFile(path, Counting(64 * 1024));
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written.Written);
    QVERIFY(!written.Error.isEmpty());
    QCOMPARE(Contents(path), original);
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("partway*")}, QDir::Files | QDir::Hidden).size(), 1);
}

QTEST_GUILESS_MAIN(tst_RomFile)
#include "tst_RomFile.moc"

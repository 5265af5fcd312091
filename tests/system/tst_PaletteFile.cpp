// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileFaults.h"
#include "RomFile.h"
#include "ScratchFiles.h"

#include <QTemporaryDir>
#include <QTest>

class tst_PaletteFile : public QObject {
    Q_OBJECT
private slots:
    void loadPaletteFile_data();
    void loadPaletteFile();
    void paletteIsOnlyReadFromRegularFile_data();
    void paletteIsOnlyReadFromRegularFile();

private:
    QString Fixture(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        if (!WriteScratchFile(QFile::encodeName(path), bytes))
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }
    QTemporaryDir m_dir;
};

void tst_PaletteFile::loadPaletteFile_data()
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

void tst_PaletteFile::loadPaletteFile()
{
    QFETCH(int, size);
    QFETCH(bool, loaded);
    const QByteArray bytes = CountingBytes(qMax(size, 0), 1);
    const QString path = size < 0 ? m_dir.filePath(QStringLiteral("absent.pal"))
                                  : Fixture(QStringLiteral("p%1.pal").arg(size), bytes);
    PaletteTable table;
    table.Entries[200] = {9, 9, 9};
    QCOMPARE(LoadPaletteFile(QFile::encodeName(path), table), loaded);
    for (int i = 0; i < 64; ++i) {
        const Rgb expected = loaded ? Rgb{static_cast<uint8_t>(bytes[3 * i]), static_cast<uint8_t>(bytes[3 * i + 1]),
                                          static_cast<uint8_t>(bytes[3 * i + 2])}
                                    : Rgb{};
        QCOMPARE(table.Entry(i), expected);
    }
    QCOMPARE(table.Entry(64), Rgb{});
    QCOMPARE(table.Entry(200), (Rgb{9, 9, 9}));
}

// Whatever else sits under the palette's name counts as no palette: the colours stay black and
// nothing waits for a writer that never comes.
void tst_PaletteFile::paletteIsOnlyReadFromRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO without a writer") << "fifo";
    QTest::newRow("socket") << "socket";
    QTest::newRow("character device") << "device";
    QTest::newRow("folder") << "folder";
    QTest::newRow("symbolic link loop") << "loop";
}

void tst_PaletteFile::paletteIsOnlyReadFromRegularFile()
{
    QFETCH(QString, kind);
    // A folder of its own, as the faults' names would clash with those the open tests make.
    const QString folder = m_dir.filePath(QStringLiteral("palette-") + kind);
    QVERIFY(QDir().mkpath(folder));
    FileFaults faults(folder);
    const QString path = faults.ForOpening(kind);
    if (path.isEmpty())
        QSKIP(qPrintable(faults.SkipReason()));
    PaletteTable table;
    QVERIFY(!LoadPaletteFile(QFile::encodeName(path), table));
    for (int i = 0; i < 64; ++i)
        QCOMPARE(table.Entry(i), Rgb{});
}

QTEST_GUILESS_MAIN(tst_PaletteFile)
#include "tst_PaletteFile.moc"

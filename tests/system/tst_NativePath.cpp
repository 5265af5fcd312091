// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "NativePath.h"
#include "ScratchFiles.h"
#include "ScratchFolder.h"

#include <QTest>
#include <QUrl>

#include <sys/stat.h>

class tst_NativePath : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shownPathFindsRawName_data();
    void shownPathFindsRawName();
    void urlGivesLocalBytes_data();
    void urlGivesLocalBytes();

private:
    ScratchFolder m_dir;
    QByteArray m_root;
};

void tst_NativePath::initTestCase()
{
    m_root = QFile::encodeName(m_dir.path());
    // A Shift-JIS folder holding a Latin-1 name, two names that Qt shows alike, and a UTF-8 name.
    QCOMPARE(::mkdir((m_root + "/\x83\x8d\x83\x80").constData(), 0755), 0);
    for (const char* name : {"/\x83\x8d\x83\x80/caf\xe9.nes", "/twin\xff.nes", "/twin\xfe.nes", "/caf\xc3\xa9.nes"})
        QVERIFY(WriteScratchFile(m_root + name, name));
}

void tst_NativePath::shownPathFindsRawName_data()
{
    QTest::addColumn<QByteArray>("native");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("UTF-8 name") << QByteArray("/caf\xc3\xa9.nes") << QByteArray("/caf\xc3\xa9.nes");
    QTest::newRow("raw folder and raw name")
        << QByteArray("/\x83\x8d\x83\x80/caf\xe9.nes") << QByteArray("/\x83\x8d\x83\x80/caf\xe9.nes");
    QTest::newRow("new name in a raw folder")
        << QByteArray("/\x83\x8d\x83\x80/new.nes") << QByteArray("/\x83\x8d\x83\x80/new.nes");
    // Qt shows both as "twin\uFFFD.nes"; picking one could open or overwrite the wrong file.
    QTest::newRow("two raw names shown alike") << QByteArray("/twin\xff.nes") << QByteArray("/twin\xef\xbf\xbd.nes");
    QTest::newRow("missing folder") << QByteArray("/gone\xff/x.nes") << QByteArray("/gone\xef\xbf\xbd/x.nes");
}

void tst_NativePath::shownPathFindsRawName()
{
    QFETCH(QByteArray, native);
    QFETCH(QByteArray, expected);
    const QString shown = QFile::decodeName(m_root + native);
    QCOMPARE(NativePathOfShownPath(shown), m_root + expected);
}

void tst_NativePath::urlGivesLocalBytes_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("bytes that are not UTF-8") << QUrl(QStringLiteral("file:///roms/bad%FF%FE.nes"))
                                              << QByteArray("/roms/bad\xff\xfe.nes");
    QTest::newRow("Shift-JIS folder") << QUrl(QStringLiteral("file:///%83%8D%83%80/a%20b.nes"))
                                      << QByteArray("/\x83\x8d\x83\x80/a b.nes");
    QTest::newRow("UTF-8") << QUrl::fromLocalFile(QStringLiteral("/roms/café #1?.nes"))
                           << QByteArray("/roms/caf\xc3\xa9 #1?.nes");
    QTest::newRow("localhost") << QUrl(QStringLiteral("file://localhost/roms/a.nes")) << QByteArray("/roms/a.nes");
    QTest::newRow("localhost in capitals") << QUrl(QStringLiteral("file://LOCALHOST/roms/a.nes"))
                                           << QByteArray("/roms/a.nes");
    QTest::newRow("one slash") << QUrl(QStringLiteral("file:/roms/a.nes")) << QByteArray("/roms/a.nes");
    QTest::newRow("another host") << QUrl(QStringLiteral("file://server/roms/a.nes")) << QByteArray();
    QTest::newRow("this machine by its address") << QUrl(QStringLiteral("file://127.0.0.1/roms/a.nes")) << QByteArray();
    QTest::newRow("NUL inside the name") << QUrl(QStringLiteral("file:///roms/a.nes%00.txt")) << QByteArray();
    QTest::newRow("NUL at the end") << QUrl(QStringLiteral("file:///roms/a.nes%00")) << QByteArray();
    QTest::newRow("relative path") << QUrl(QStringLiteral("file:roms/a.nes")) << QByteArray();
    QTest::newRow("relative name") << QUrl(QStringLiteral("file:a.nes")) << QByteArray();
    QTest::newRow("relative to the parent") << QUrl(QStringLiteral("file:../a.nes")) << QByteArray();
    QTest::newRow("web page") << QUrl(QStringLiteral("https://example.org/a.nes")) << QByteArray();
    QTest::newRow("no path") << QUrl(QStringLiteral("file:")) << QByteArray();
}

void tst_NativePath::urlGivesLocalBytes()
{
    QFETCH(QUrl, url);
    QFETCH(QByteArray, path);
    const auto native = NativePathOfUrl(url);
    QCOMPARE(native.value_or(QByteArray()), path);
    QCOMPARE(native.has_value(), !path.isEmpty());
}

QTEST_GUILESS_MAIN(tst_NativePath)
#include "tst_NativePath.moc"

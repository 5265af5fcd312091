// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RomDocument.h"

#include <QSignalSpy>
#include <QTest>

// The document says which bytes changed, and only when one did.
class tst_RomDocument : public QObject {
    Q_OBJECT
private slots:
    void openingAdoptsTheFile();
    void storingSaysWhichByte();
    void nothingToChangeWithoutData();
};

void tst_RomDocument::openingAdoptsTheFile()
{
    RomDocument document;
    document.Adopt(QByteArrayLiteral("/tmp/game.nes"), QByteArray(0x20, '\x05'));
    QCOMPARE(document.State().DataSize, 0x20);
    QCOMPARE(document.State().FileName, QStringLiteral("game.nes"));
    document.Clear();
    QVERIFY(!document.State().HasData());
}

void tst_RomDocument::storingSaysWhichByte()
{
    RomDocument document;
    document.Adopt(QByteArrayLiteral("/tmp/game.nes"), QByteArray(0x20, '\x05'));
    document.MoveCursor(0x13);
    QSignalSpy changed(&document, &RomDocument::BytesChanged);

    QVERIFY(document.StoreAtCursor(0x2A));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 0x13);
    QCOMPARE(changed.at(0).at(1).toInt(), 1);
    QCOMPARE(document.State().ByteAt(0x13), 0x2A);
    QCOMPARE(document.State().ByteAt(0x12), 0x05);

    QVERIFY(!document.StoreAtCursor(0x2A));
    QCOMPARE(changed.size(), 1);
}

void tst_RomDocument::nothingToChangeWithoutData()
{
    RomDocument document;
    QSignalSpy changed(&document, &RomDocument::BytesChanged);
    QVERIFY(!document.StoreAtCursor(0x01));
    document.Adopt(QByteArrayLiteral("/tmp/empty.nes"), QByteArray());
    QVERIFY(!document.StoreAtCursor(0x01));
    QCOMPARE(changed.size(), 0);
}

QTEST_GUILESS_MAIN(tst_RomDocument)
#include "tst_RomDocument.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "StatusTexts.h"

#include <QTest>

class tst_StatusTexts : public QObject {
    Q_OBJECT
private slots:
    void cursorText_data();
    void cursorText();
    void viewText_data();
    void viewText();
    void panelRects_data();
    void panelRects();
};

void tst_StatusTexts::cursorText_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0 << 0 << "000000 : palette 00";
    QTest::newRow("upper-case hex") << 0x12 << 0xAB << "000012 : palette AB";
    QTest::newRow("not a colour") << 0x1F0 << 0x8F << "0001F0 : palette 8F";
    QTest::newRow("six digits full") << 0xFFFFFF << 0x3F << "FFFFFF : palette 3F";
    QTest::newRow("wider than six digits") << 0x7FFFFFFE << 0xFF << "7FFFFFFE : palette FF";
}

void tst_StatusTexts::cursorText()
{
    QFETCH(int, address);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(CursorText(address, static_cast<uint8_t>(value)), text);
}

void tst_StatusTexts::viewText_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing open") << 0 << 0 << "000000 / 000000";
    QTest::newRow("272 bytes") << 0 << 272 << "000000 / 000110";
    QTest::newRow("last page of 512") << 0x100 << 0x200 << "000100 / 000200";
    QTest::newRow("largest file") << 0x7FFFFF00 << 0x7FFFFFFF << "7FFFFF00 / 7FFFFFFF";
}

void tst_StatusTexts::viewText()
{
    QFETCH(int, view);
    QFETCH(int, size);
    QFETCH(QString, text);
    QCOMPARE(ViewText(view, size), text);
}

void tst_StatusTexts::panelRects_data()
{
    QTest::addColumn<QSize>("bar");
    QTest::addColumn<QRect>("panel0");
    QTest::addColumn<QRect>("panel1");
    QTest::newRow("the main window's bar") << QSize(277, 19) << QRect(0, 0, 150, 19) << QRect(150, 0, 127, 19);
    QTest::newRow("a wider bar widens panel 1 only") << QSize(400, 22) << QRect(0, 0, 150, 22) << QRect(150, 0, 250, 22);
    QTest::newRow("a bar narrower than panel 0") << QSize(100, 19) << QRect(0, 0, 100, 19) << QRect(100, 0, 0, 19);
}

void tst_StatusTexts::panelRects()
{
    QFETCH(QSize, bar);
    QFETCH(QRect, panel0);
    QFETCH(QRect, panel1);
    QCOMPARE(StatusPanelRect(0, bar), panel0);
    QCOMPARE(StatusPanelRect(1, bar), panel1);
}

QTEST_GUILESS_MAIN(tst_StatusTexts)
#include "tst_StatusTexts.moc"

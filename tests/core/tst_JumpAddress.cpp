// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "JumpAddress.h"

#include <QTest>

class tst_JumpAddress : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void openingText_data();
    void openingText();
    void cursor_data();
    void cursor();
};

void tst_JumpAddress::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("lower case") << "1f" << 0x1F;
    QTest::newRow("upper case") << "1F" << 0x1F;
    QTest::newRow("mixed case") << "aBcDeF" << 0xABCDEF;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("eight zeros") << "00000000" << 0;
    QTest::newRow("as the dialog shows it") << "000001f0" << 0x1F0;
    QTest::newRow("digits a float parser would take") << "1e5" << 0x1E5;
    QTest::newRow("largest positive") << "7fffffff" << 0x7FFFFFFF;
    QTest::newRow("sign bit set is negative") << "80000000" << int(INT32_MIN);
    QTest::newRow("all ones is -1") << "ffffffff" << -1;
    QTest::newRow("upper-case all but one") << "FFFFFFFE" << -2;
    QTest::newRow("leading zero does not count") << "000000001" << 1;
    QTest::newRow("many leading zeros before eight digits") << "0000ffffffff" << -1;
    QTest::newRow("only zeros, more than eight") << "0000000000" << 0;
    QTest::newRow("nine significant digits") << "123456789" << -1;
    QTest::newRow("nine digits that would wrap to 0") << "100000000" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("leading blank") << " 1f" << -1;
    QTest::newRow("inner blank") << "1 f" << -1;
    QTest::newRow("trailing blank") << "1f " << -1;
    QTest::newRow("only a blank") << " " << -1;
    QTest::newRow("tab") << "\t" << -1;
    QTest::newRow("trailing tab") << "1f\t" << -1;
    QTest::newRow("trailing newline") << "1f\n" << -1;
    QTest::newRow("no-break space") << QStringLiteral("1f\u00A0") << -1;
    QTest::newRow("typed prefix") << "0x1f" << -1;
    QTest::newRow("typed upper-case prefix") << "0X1F" << -1;
    QTest::newRow("bare prefix") << "0x" << -1;
    QTest::newRow("minus") << "-1" << -1;
    QTest::newRow("plus") << "+1" << -1;
    QTest::newRow("not a hex digit") << "g" << -1;
    QTest::newRow("hex then a letter") << "1fg" << -1;
    QTest::newRow("C suffix") << "1fu" << -1;
    QTest::newRow("fullwidth digits") << QStringLiteral("１ｆ") << -1;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٢") << -1;
    QTest::newRow("mathematical digit outside the BMP") << QStringLiteral("\U0001D7CF") << -1;
    QTest::newRow("embedded NUL") << QString::fromUtf16(u"1f\0" "2", 4) << -1;
}

void tst_JumpAddress::parse()
{
    QFETCH(QString, text);
    QFETCH(int, expected);

    QCOMPARE(ParseJumpText(text), expected);
}

void tst_JumpAddress::openingText_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0 << "00000000";
    QTest::newRow("a view address") << 0x1F0 << "000001f0";
    QTest::newRow("largest address") << 0x7FFFFFFF << "7fffffff";
    QTest::newRow("negative shows its 32-bit pattern") << -1 << "ffffffff";
    QTest::newRow("most negative") << int(INT32_MIN) << "80000000";
}

void tst_JumpAddress::openingText()
{
    QFETCH(int, address);
    QFETCH(QString, expected);

    QCOMPARE(JumpAddressText(address), expected);
    QCOMPARE(ParseJumpText(JumpAddressText(address)), address);
}

void tst_JumpAddress::cursor_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<std::optional<int32_t>>("expected");

    const std::optional<int32_t> unchanged;
    QTest::newRow("inside the data") << 0x1F << 0x200 << std::optional<int32_t>(0x1F);
    QTest::newRow("first byte") << 0 << 0x200 << std::optional<int32_t>(0);
    QTest::newRow("last byte") << 0x1FF << 0x200 << std::optional<int32_t>(0x1FF);
    QTest::newRow("one past the end") << 0x200 << 0x200 << std::optional<int32_t>(0x1FF);
    QTest::newRow("far past the end") << 0x7FFFFFFF << 0x200 << std::optional<int32_t>(0x1FF);
    QTest::newRow("one-byte file") << 5 << 1 << std::optional<int32_t>(0);
    QTest::newRow("largest file, largest address") << 0x7FFFFFFF << 0x7FFFFFFF << std::optional<int32_t>(0x7FFFFFFE);
    QTest::newRow("no data") << 0 << 0 << unchanged;
    QTest::newRow("no data, any address") << 0x1F << 0 << unchanged;
    QTest::newRow("negative address") << -1 << 0x200 << unchanged;
}

void tst_JumpAddress::cursor()
{
    QFETCH(int, address);
    QFETCH(int, dataSize);
    QFETCH(std::optional<int32_t>, expected);

    QCOMPARE(JumpCursor(address, dataSize), expected);
}

QTEST_GUILESS_MAIN(tst_JumpAddress)
#include "tst_JumpAddress.moc"

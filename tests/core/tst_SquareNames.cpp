// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "SquareNames.h"

#include <QTest>

class tst_SquareNames : public QObject {
    Q_OBJECT
private slots:
    void gridCellName_data();
    void gridCellName();
    void swatchName_data();
    void swatchName();
    void swatchOfByte_data();
    void swatchOfByte();
    void patternSlotName_data();
    void patternSlotName();
};

namespace {

// A palette in which the colours the rows use are told apart; every other entry is black.
PaletteTable Colours()
{
    PaletteTable palette;
    palette.Entries[0x21] = {122, 164, 255};
    palette.Entries[0x2A] = {88, 223, 85};
    palette.Entries[0x3A] = {188, 242, 187};
    return palette;
}

} // namespace

void tst_SquareNames::gridCellName_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("first cell") << 0x300 << 0 << 0 << 0xF0 << "000000: F0, not a colour";
    QTest::newRow("address and value upper-case") << 0x300 << 0 << 0x1E << 0xFE << "00001E: FE, not a colour";
    QTest::newRow("second page") << 0x300 << 0x100 << 0x12 << 0x21 << "000112: 21, light blue";
    QTest::newRow("page ending at a byte that is no row start") << 0x305 << 0x205 << 0xFF << 0x3F << "000304: 3F, black";
    QTest::newRow("last byte of a short file") << 0x30 << 0 << 0x2F << 0x2A << "00002F: 2A, light green";
    QTest::newRow("past the end of a short file") << 0x30 << 0 << 0x30 << 0 << "past the end";
    QTest::newRow("last cell of a short file") << 0x30 << 0 << 0xFF << 0 << "past the end";
    QTest::newRow("empty file") << 0 << 0 << 0 << 0 << "past the end";
    QTest::newRow("more than six digits") << 0x1000010 << 0x1000000 << 0x0F << 0xFF << "100000F: FF, not a colour";
}

void tst_SquareNames::gridCellName()
{
    QFETCH(int, size);
    QFETCH(int, view);
    QFETCH(int, cell);
    QFETCH(int, value);
    QFETCH(QString, name);
    QCOMPARE(GridCellName(view, size, cell, static_cast<uint8_t>(value), Colours()), name);
}

void tst_SquareNames::swatchName_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("name");
    QTest::newRow("zero") << 0x00 << "00, black";
    QTest::newRow("two digits") << 0x21 << "21, light blue";
    QTest::newRow("upper-case") << 0x2A << "2A, light green";
    QTest::newRow("last colour") << 0x3F << "3F, black";
    QTest::newRow("painted black, but no colour") << 0x4E << "4E, not a colour";
}

void tst_SquareNames::swatchName()
{
    QFETCH(int, colour);
    QFETCH(QString, name);
    QCOMPARE(SwatchName(static_cast<uint8_t>(colour), Colours()), name);
}

void tst_SquareNames::swatchOfByte_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("swatch");
    QTest::newRow("no byte") << -1 << -1;
    QTest::newRow("colour 00") << 0x00 << 0x00;
    QTest::newRow("last colour") << 0x3F << 0x3F;
    QTest::newRow("first value that is no colour") << 0x40 << -1;
    QTest::newRow("FF") << 0xFF << -1;
}

void tst_SquareNames::swatchOfByte()
{
    QFETCH(int, value);
    QFETCH(int, swatch);
    const auto byte = value < 0 ? std::nullopt : std::optional(static_cast<uint8_t>(value));
    QCOMPARE(SwatchOfByte(byte).value_or(-1), swatch);
}

void tst_SquareNames::patternSlotName_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("name");
    QTest::newRow("first slot counts from one") << 0 << 0x00 << "1 of 4: 00, black";
    QTest::newRow("second slot") << 1 << 0x21 << "2 of 4: 21, light blue";
    QTest::newRow("last slot, upper-case") << 3 << 0x3A << "4 of 4: 3A, pale green";
}

void tst_SquareNames::patternSlotName()
{
    QFETCH(int, slot);
    QFETCH(int, colour);
    QFETCH(QString, name);
    QCOMPARE(PatternSlotName(slot, 4, static_cast<uint8_t>(colour), Colours()), name);
}

QTEST_GUILESS_MAIN(tst_SquareNames)
#include "tst_SquareNames.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "DemoRom.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QTest>

// The demo image as the build wrote it: a file an emulator would load, with the palette tables
// where the program's first page shows them.
class tst_DemoRom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void headerDescribesTheBanks();
    void vectorsPointIntoTheStartupCode();
    void startupCodeLoadsTheFirstTable();
    void paletteTables_data();
    void paletteTables();
    void tilesAreDrawn();

private:
    [[nodiscard]] uint8_t Byte(std::size_t offset) const { return static_cast<uint8_t>(m_rom.at(static_cast<qsizetype>(offset))); }
    [[nodiscard]] int Word(std::size_t offset) const { return Byte(offset) | Byte(offset + 1) << 8; }
    // The file offset of a CPU address in the mirrored 16 KiB program bank.
    [[nodiscard]] static std::size_t PrgOffset(int cpuAddress) { return InesHeaderBytes + (cpuAddress & 0x3FFF); }

    QByteArray m_rom;
};

void tst_DemoRom::initTestCase()
{
    QFile file(QStringLiteral(TINTWRIGHT_DEMO_ROM));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    m_rom = file.readAll();
    QVERIFY(m_rom.size() >= static_cast<qsizetype>(InesHeaderBytes));
}

void tst_DemoRom::headerDescribesTheBanks()
{
    QCOMPARE(m_rom.left(4), QByteArray("NES\x1A"));
    const int prgBanks = Byte(4);
    const int chrBanks = Byte(5);
    QVERIFY(prgBanks >= 1);
    QCOMPARE(m_rom.size(), static_cast<qsizetype>(InesHeaderBytes + prgBanks * PrgBankBytes + chrBanks * ChrBankBytes));
    // Mapper 0 and no trainer: the program bank follows the header directly.
    QCOMPARE(Byte(6) & 0xF4, 0);
    QCOMPARE(Byte(7) & 0xF0, 0);
    for (std::size_t offset = 8; offset < InesHeaderBytes; ++offset)
        QCOMPARE(Byte(offset), uint8_t{0});
}

void tst_DemoRom::vectorsPointIntoTheStartupCode()
{
    const std::size_t vectors = InesHeaderBytes + Byte(4) * PrgBankBytes - 6;
    const int reset = Word(vectors + 2);
    QVERIFY(reset >= 0x8000);
    QCOMPARE(Byte(PrgOffset(reset)), uint8_t{0x78}); // SEI
    for (const std::size_t slot : {vectors, vectors + 4}) {
        const int handler = Word(slot);
        QVERIFY(handler >= 0x8000);
        QCOMPARE(Byte(PrgOffset(handler)), uint8_t{0x40}); // RTI
    }
}

void tst_DemoRom::startupCodeLoadsTheFirstTable()
{
    // LDA absolute,X reads the table that STA $2007 then feeds to the palette memory.
    const qsizetype load = m_rom.indexOf(QByteArray("\xBD", 1), static_cast<qsizetype>(InesHeaderBytes));
    QVERIFY(load > 0);
    QCOMPARE(PrgOffset(Word(static_cast<std::size_t>(load) + 1)), DemoPaletteTablesOffset);
    QCOMPARE(m_rom.mid(load + 3, 3), QByteArray("\x8D\x07\x20"));
}

void tst_DemoRom::paletteTables_data()
{
    QTest::addColumn<int>("table");
    for (int table = 0; table < static_cast<int>(DemoPaletteTableCount); ++table)
        QTest::addRow("table %d", table) << table;
}

void tst_DemoRom::paletteTables()
{
    QFETCH(int, table);
    const std::size_t start = DemoPaletteTablesOffset + static_cast<std::size_t>(table) * PaletteTableBytes;
    const uint8_t background = Byte(start);
    QSet<uint8_t> colours;
    for (std::size_t k = 0; k < PaletteTableBytes; ++k) {
        const uint8_t colour = Byte(start + k);
        QVERIFY2(colour < 0x40, qPrintable(QStringLiteral("byte %1 is %2").arg(k).arg(colour, 2, 16)));
        // 0x0D drives the television below black and upsets its sync.
        QVERIFY(colour != 0x0D);
        if (k % PaletteSetColours == 0)
            QCOMPARE(colour, background);
        else
            colours.insert(colour);
    }
    QVERIFY2(colours.size() >= 10, "a table of few colours looks like filler, not a scene");
}

void tst_DemoRom::tilesAreDrawn()
{
    const std::size_t chr = InesHeaderBytes + Byte(4) * PrgBankBytes;
    QSet<QByteArray> tiles;
    QSet<int> colourNumbers;
    for (std::size_t tile = 0; tile < DemoTileCount; ++tile) {
        const std::size_t start = chr + tile * TileBytes;
        tiles.insert(m_rom.mid(static_cast<qsizetype>(start), TileBytes));
        for (std::size_t row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                colourNumbers.insert((Byte(start + row) >> column & 1) | (Byte(start + 8 + row) >> column & 1) << 1);
    }
    QCOMPARE(tiles.size(), static_cast<qsizetype>(DemoTileCount));
    QCOMPARE(colourNumbers.size(), 4);
    const QByteArray rest = m_rom.mid(static_cast<qsizetype>(chr + DemoTileCount * TileBytes));
    QCOMPARE(rest.count('\0'), rest.size());
}

QTEST_GUILESS_MAIN(tst_DemoRom)
#include "tst_DemoRom.moc"

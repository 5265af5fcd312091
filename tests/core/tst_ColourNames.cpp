// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ColourNames.h"
#include "NesPaletteModel.h"

#include <QStringList>
#include <QTest>

class tst_ColourNames : public QObject {
    Q_OBJECT
private slots:
    void defaultPalette_data();
    void defaultPalette();
    void otherPalettes_data();
    void otherPalettes();
    void greyOnlyPaletteStaysGreyFromBlackToWhite();
    void bytesBeyondThePaletteAreNoColour_data();
    void bytesBeyondThePaletteAreNoColour();
};

namespace {

PaletteTable DefaultPalette()
{
    PaletteTable table;
    const auto colours = ComputeNesPalette();
    for (int i = 0; i < NesColourCount; ++i) {
        const PaletteRgb& rgb = colours.at(static_cast<size_t>(i));
        table.Entries.at(static_cast<size_t>(i)) = {rgb[0], rgb[1], rgb[2]};
    }
    return table;
}

} // namespace

// Every colour the build's palette shows, named as it looks on the strip. The hue limits sit
// between the palette's columns, which keep their hue from the darkest row to the palest:
//   column 6 is red at 6 degrees in row 0 and orange at 22 in rows 1-3: orange from 15;
//   column 7 runs 30-47, brown where it is dark, yellow where bright: from 26;
//   pure yellow is at 60 and olive where it is dark: from 52;
//   column 8 runs 69-87 (olive, lime) and column 9 89-120 (green): lime from 64, green from 88;
//   columns 9 and A end at 120, column B runs 147-160 (teal): teal from 135;
//   column C runs 200-208 (sky blue): from 180; column 1 runs 221-229 and pure blue is at 240
//   (blue): from 215; column 2 runs 250-256 (violet): from 245; column 3 runs 269-282 (purple): from 262;
//   column 4 sits at 299 (magenta): from 290; column 5 runs 339-342 (rose): from 320, red from 350.
// The rows keep apart by perceived lightness (CIE L*): row 0 lies at 17-27, row 1 at 40-52, row 2
// at 64-79, so dark below 30 and deep below 58; rows 2 and 3 by their whitest channel, at most 136
// in row 2 and at least 153 in row 3, so pale from 145.
void tst_ColourNames::defaultPalette_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    const QStringList names{
        "grey",       "dark blue",  "dark violet",  "dark purple",  "dark magenta",  "maroon",    "dark red",
        "dark brown", "dark olive", "dark green",   "dark green",   "dark teal",     "navy",      "black",
        "black",      "black",
        "light grey", "blue",       "violet",       "purple",       "magenta",       "crimson",   "orange",
        "brown",      "olive",      "green",        "green",        "teal",          "sky blue",  "black",
        "black",      "black",
        "white",      "light blue", "light violet", "light purple", "light magenta", "pink",      "light orange",
        "yellow",     "lime",       "green",        "light green",  "light teal",    "light sky blue",
        "dark grey",  "black",      "black",
        "white",      "pale blue",  "pale violet",  "pale purple",  "pale magenta",  "pale pink", "pale orange",
        "pale yellow", "pale lime", "pale green",   "pale green",   "pale teal",     "pale sky blue",
        "light grey", "black",      "black",
    };
    QCOMPARE(names.size(), PaletteColours);
    for (int index = 0; index < PaletteColours; ++index)
        QTest::addRow("%02X", index) << index << names.at(index);
}

void tst_ColourNames::defaultPalette()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    static const PaletteTable palette = DefaultPalette();
    QCOMPARE(ByteColourName(palette, static_cast<uint8_t>(index)), name);
}

// Colours other palettes hold: the full primaries of a hand-made one, where the lightness of pure
// blue (L* 32) and pure yellow (L* 97) must not make them dark or pale, and the near-greys of a
// washed-out one.
void tst_ColourNames::otherPalettes_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("name");
    QTest::newRow("pure red") << 255 << 0 << 0 << "red";
    QTest::newRow("pure yellow") << 255 << 255 << 0 << "yellow";
    QTest::newRow("pure green") << 0 << 255 << 0 << "green";
    QTest::newRow("pure blue") << 0 << 0 << 255 << "blue";
    QTest::newRow("pure magenta") << 255 << 0 << 255 << "magenta";
    QTest::newRow("olive, half yellow") << 128 << 128 << 0 << "olive";
    QTest::newRow("brown, half orange-yellow") << 128 << 80 << 0 << "brown";
    QTest::newRow("red just below 360 degrees") << 200 << 0 << 10 << "red";
    QTest::newRow("navy") << 0 << 40 << 90 << "navy";
    QTest::newRow("pastel blue") << 180 << 200 << 255 << "pale blue";
    QTest::newRow("blue-tinged grey") << 100 << 104 << 120 << "grey";
    QTest::newRow("warm white") << 255 << 250 << 240 << "white";
    QTest::newRow("almost black blue") << 0 << 0 << 30 << "black";
}

void tst_ColourNames::otherPalettes()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, name);
    QCOMPARE(ColourName({static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)}), name);
}

// A palette of 64 greys from black to white: every entry is named a grey, and the names only ever
// get lighter along the ramp.
void tst_ColourNames::greyOnlyPaletteStaysGreyFromBlackToWhite()
{
    const QStringList ramp{"black", "dark grey", "grey", "light grey", "white"};
    PaletteTable palette;
    for (int index = 0; index < PaletteColours; ++index) {
        const auto level = static_cast<uint8_t>(index * 255 / (PaletteColours - 1));
        palette.Entries.at(static_cast<size_t>(index)) = {level, level, level};
    }
    qsizetype reached = 0;
    for (int index = 0; index < PaletteColours; ++index) {
        const QString name = ByteColourName(palette, static_cast<uint8_t>(index));
        const qsizetype step = ramp.indexOf(name);
        QVERIFY2(step >= reached, qPrintable(QStringLiteral("%1 is %2").arg(index).arg(name)));
        reached = step;
    }
    QCOMPARE(ByteColourName(palette, 0), QStringLiteral("black"));
    QCOMPARE(ByteColourName(palette, PaletteColours - 1), QStringLiteral("white"));
}

// Bytes of 0x40 and above are painted in entry 0x0F's colour, but name no colour of their own,
// whatever the table holds past its 64 colours.
void tst_ColourNames::bytesBeyondThePaletteAreNoColour_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("last colour") << 0x3F << "pale green";
    QTest::newRow("first byte beyond") << 0x40 << "not a colour";
    QTest::newRow("4E") << 0x4E << "not a colour";
    QTest::newRow("FF") << 0xFF << "not a colour";
}

void tst_ColourNames::bytesBeyondThePaletteAreNoColour()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    PaletteTable palette;
    palette.Entries.fill({188, 242, 187});
    QCOMPARE(ByteColourName(palette, static_cast<uint8_t>(value)), name);
}

QTEST_GUILESS_MAIN(tst_ColourNames)
#include "tst_ColourNames.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "HexLabelSheet.h"

#include <QStringList>
#include <QTest>

#include <stdexcept>
#include <utility>

namespace {

// Pictures use '.' for transparent, 'o' for outline and '#' for stroke.
QChar PixelChar(LabelPixel pixel)
{
    switch (pixel) {
    case LabelPixel::Transparent:
        return QLatin1Char('.');
    case LabelPixel::Outline:
        return QLatin1Char('o');
    case LabelPixel::Stroke:
        break;
    }
    return QLatin1Char('#');
}

QStringList Picture(const HexLabelSheet& sheet, int value)
{
    QStringList rows;
    for (int y = 0; y < LabelHeight; ++y) {
        QString row;
        for (int x = 0; x < LabelWidth; ++x)
            row += PixelChar(sheet.Pixel(value, x, y));
        rows << row;
    }
    return rows;
}

} // namespace

class TestHexLabelSheet : public QObject {
    Q_OBJECT

private slots:
    void labelPicture_data();
    void labelPicture();
    void strokesFollowTheDigitGlyphs();
    void bottomRowIsTransparent();
    void outlineSurroundsTheStrokes();
    void coloursAreWhiteAndDarkGrey();
    void pixelOutsideTheSheetIsRejected_data();
    void pixelOutsideTheSheetIsRejected();

private:
    HexLabelSheet m_sheet;
};

// Together these labels hold every one of the 16 digits, so each glyph is checked pixel by pixel.
void TestHexLabelSheet::labelPicture_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("0A") << 0x0A << QStringList{
        ".oooo...oo..",
        "oo##oo.o##o.",
        "o#oo#oo#oo#o",
        "o#oo#oo#oo#o",
        "o#oo#oo#oo#o",
        "o#oo#oo####o",
        "o#oo#oo#oo#o",
        "oo##ooo#oo#o",
        ".oooo.oooooo",
        "............",
    };
    QTest::newRow("AA") << 0xAA << QStringList{
        "..oo....oo..",
        ".o##o..o##o.",
        "o#oo#oo#oo#o",
        "o#oo#oo#oo#o",
        "o#oo#oo#oo#o",
        "o####oo####o",
        "o#oo#oo#oo#o",
        "o#oo#oo#oo#o",
        "oooooooooooo",
        "............",
    };
    QTest::newRow("FF") << 0xFF << QStringList{
        "oooooooooooo",
        "o####oo####o",
        "o#ooooo#oooo",
        "o#ooo.o#ooo.",
        "o###o.o###o.",
        "o#ooo.o#ooo.",
        "o#o...o#o...",
        "o#o...o#o...",
        "ooo...ooo...",
        "............",
    };
    QTest::newRow("12") << 0x12 << QStringList{
        ".oooo..oooo.",
        ".o##o.oo##oo",
        ".oo#o.o#oo#o",
        "..o#o.oooo#o",
        "..o#o..oo#oo",
        "..o#o.oo#oo.",
        ".oo#ooo#oooo",
        ".o###oo####o",
        ".ooooooooooo",
        "............",
    };
    QTest::newRow("34") << 0x34 << QStringList{
        ".oooo.ooooo.",
        "oo##ooo#o#o.",
        "o#oo#oo#o#o.",
        "oooo#oo#o#o.",
        "..o#ooo#o#oo",
        "oooo#oo####o",
        "o#oo#oooo#oo",
        "oo##oo..o#o.",
        ".oooo...ooo.",
        "............",
    };
    QTest::newRow("56") << 0x56 << QStringList{
        "oooooo.oooo.",
        "o####ooo##oo",
        "o#ooooo#oo#o",
        "o###ooo#oooo",
        "oooo#oo###oo",
        "...o#oo#oo#o",
        "oooo#oo#oo#o",
        "o###oooo##oo",
        "ooooo..oooo.",
        "............",
    };
    QTest::newRow("78") << 0x78 << QStringList{
        "oooooo.oooo.",
        "o####ooo##oo",
        "o#oo#oo#oo#o",
        "oooo#oo#oo#o",
        "..oo#ooo##oo",
        "..o#ooo#oo#o",
        "..o#o.o#oo#o",
        "..o#o.oo##oo",
        "..ooo..oooo.",
        "............",
    };
    QTest::newRow("9B") << 0x9B << QStringList{
        ".oooo.ooooo.",
        "oo##ooo###oo",
        "o#oo#oo#oo#o",
        "o#oo#oo#oo#o",
        "oo###oo###oo",
        "oooo#oo#oo#o",
        "o#oo#oo#oo#o",
        "oo##ooo###oo",
        ".oooo.ooooo.",
        "............",
    };
    QTest::newRow("CD") << 0xCD << QStringList{
        ".oooo.ooooo.",
        "oo##ooo###oo",
        "o#oo#oo#oo#o",
        "o#ooooo#oo#o",
        "o#o...o#oo#o",
        "o#ooooo#oo#o",
        "o#oo#oo#oo#o",
        "oo##ooo###oo",
        ".oooo.ooooo.",
        "............",
    };
    QTest::newRow("E0") << 0xE0 << QStringList{
        "oooooo.oooo.",
        "o####ooo##oo",
        "o#ooooo#oo#o",
        "o#ooo.o#oo#o",
        "o###o.o#oo#o",
        "o#ooo.o#oo#o",
        "o#ooooo#oo#o",
        "o####ooo##oo",
        "oooooo.oooo.",
        "............",
    };
}

void TestHexLabelSheet::labelPicture()
{
    QFETCH(int, value);
    QFETCH(QStringList, expected);
    QCOMPARE(Picture(m_sheet, value), expected);
}

void TestHexLabelSheet::strokesFollowTheDigitGlyphs()
{
    for (int value = 0; value < LabelCount; ++value) {
        for (int y = 0; y < LabelHeight; ++y) {
            for (int x = 0; x < LabelWidth; ++x) {
                bool stroke = false;
                const int row = y - GlyphTop;
                for (const auto& [left, digit] : {std::pair{HighGlyphLeft, value / 16}, std::pair{LowGlyphLeft, value % 16}}) {
                    const int column = x - left;
                    if (row >= 0 && row < GlyphHeight && column >= 0 && column < GlyphWidth)
                        stroke = DigitGlyphs[static_cast<size_t>(digit)][static_cast<size_t>(row)][static_cast<size_t>(column)] == '#';
                }
                QVERIFY2((m_sheet.Pixel(value, x, y) == LabelPixel::Stroke) == stroke,
                         qPrintable(QStringLiteral("value %1 at (%2, %3)").arg(value).arg(x).arg(y)));
            }
        }
    }
}

void TestHexLabelSheet::bottomRowIsTransparent()
{
    for (int value = 0; value < LabelCount; ++value) {
        for (int x = 0; x < LabelWidth; ++x)
            QVERIFY2(m_sheet.Pixel(value, x, LabelHeight - 1) == LabelPixel::Transparent,
                     qPrintable(QStringLiteral("value %1 at x %2").arg(value).arg(x)));
    }
}

// Checked on all 256 labels: grey exactly where a non-stroke pixel touches a stroke in any of the
// eight directions, except the four corners that round the top of each A.
void TestHexLabelSheet::outlineSurroundsTheStrokes()
{
    const auto isStroke = [this](int value, int x, int y) {
        return x >= 0 && x < LabelWidth && y >= 0 && y < LabelHeight
            && m_sheet.Pixel(value, x, y) == LabelPixel::Stroke;
    };
    const auto isCornerOfA = [](int value, int x, int y) {
        for (const auto& [left, digit] : {std::pair{HighGlyphLeft, value / 16}, std::pair{LowGlyphLeft, value % 16}}) {
            if (digit == 0xA
                && ((y == 1 && (x == left - 1 || x == left + 4)) || (y == 0 && (x == left || x == left + 3))))
                return true;
        }
        return false;
    };

    for (int value = 0; value < LabelCount; ++value) {
        for (int y = 0; y < LabelHeight; ++y) {
            for (int x = 0; x < LabelWidth; ++x) {
                if (isStroke(value, x, y))
                    continue;
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx)
                        touches = touches || isStroke(value, x + dx, y + dy);
                }
                const bool outline = touches && !isCornerOfA(value, x, y);
                QVERIFY2((m_sheet.Pixel(value, x, y) == LabelPixel::Outline) == outline,
                         qPrintable(QStringLiteral("value %1 at (%2, %3)").arg(value).arg(x).arg(y)));
            }
        }
    }
}

void TestHexLabelSheet::coloursAreWhiteAndDarkGrey()
{
    QCOMPARE(LabelStrokeColour, (Rgb{255, 255, 255}));
    QCOMPARE(LabelOutlineColour, (Rgb{64, 64, 64}));
}

void TestHexLabelSheet::pixelOutsideTheSheetIsRejected_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("value -1") << -1 << 0 << 0;
    QTest::newRow("value 256") << 256 << 0 << 0;
    QTest::newRow("x -1") << 0 << -1 << 0;
    QTest::newRow("x 12") << 0 << LabelWidth << 0;
    QTest::newRow("y -1") << 0 << 0 << -1;
    QTest::newRow("y 10") << 0 << 0 << LabelHeight;
}

void TestHexLabelSheet::pixelOutsideTheSheetIsRejected()
{
    QFETCH(int, value);
    QFETCH(int, x);
    QFETCH(int, y);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)m_sheet.Pixel(value, x, y));
}

QTEST_GUILESS_MAIN(TestHexLabelSheet)
#include "tst_HexLabelSheet.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "StatusTexts.h"

#include <QTest>

#include <cstdlib>
#include <set>

class tst_StatusTexts : public QObject {
    Q_OBJECT
private slots:
    void cursorText_data();
    void cursorText();
    void viewText_data();
    void viewText();
    void panelRects_data();
    void panelRects();
    void smallerPixelSize_data();
    void smallerPixelSize();
};

namespace {

// A font as the status bar sees it: asked for a pixel size, it comes out at the nearest of its own
// sizes (the larger on a tie), or at the size asked when it has none and scales.
int SizeShown(const QList<int>& ownSizes, int asked)
{
    if (ownSizes.isEmpty())
        return asked;
    int nearest = ownSizes.constFirst();
    for (const int size : ownSizes) {
        const int distance = std::abs(size - asked);
        const int best = std::abs(nearest - asked);
        if (distance < best || (distance == best && size > nearest))
            nearest = size;
    }
    return nearest;
}

} // namespace

void tst_StatusTexts::cursorText_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // With an empty palette, every colour black.
    QTest::addColumn<QString>("spoken");
    QTest::newRow("start") << 0 << 0 << "000000 : palette 00" << "Selected 000000: 00, black";
    QTest::newRow("upper-case hex") << 0x12 << 0xAB << "000012 : palette AB" << "Selected 000012: AB, not a colour";
    QTest::newRow("not a colour") << 0x1F0 << 0x8F << "0001F0 : palette 8F" << "Selected 0001F0: 8F, not a colour";
    QTest::newRow("six digits full") << 0xFFFFFF << 0x3F << "FFFFFF : palette 3F" << "Selected FFFFFF: 3F, black";
    QTest::newRow("wider than six digits")
        << 0x7FFFFFFE << 0xFF << "7FFFFFFE : palette FF" << "Selected 7FFFFFFE: FF, not a colour";
}

void tst_StatusTexts::cursorText()
{
    QFETCH(int, address);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(CursorText(address, static_cast<uint8_t>(value)), text);
    QCOMPARE(CursorSpokenText(address, static_cast<uint8_t>(value), PaletteTable{}), spoken);
}

void tst_StatusTexts::viewText_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("nothing open") << 0 << 0 << "000000 / 000000" << "Showing from 000000, file size 000000";
    QTest::newRow("272 bytes") << 0 << 272 << "000000 / 000110" << "Showing from 000000, file size 000110";
    QTest::newRow("last page of 512") << 0x100 << 0x200 << "000100 / 000200" << "Showing from 000100, file size 000200";
    QTest::newRow("largest file") << 0x7FFFFF00 << 0x7FFFFFFF << "7FFFFF00 / 7FFFFFFF"
                                  << "Showing from 7FFFFF00, file size 7FFFFFFF";
}

void tst_StatusTexts::viewText()
{
    QFETCH(int, view);
    QFETCH(int, size);
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(ViewText(view, size), text);
    QCOMPARE(ViewSpokenText(view, size), spoken);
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

void tst_StatusTexts::smallerPixelSize_data()
{
    QTest::addColumn<QList<int>>("ownSizes");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("largestFitting");
    // The size the search settles on; 0 where the font is kept as it is.
    QTest::addColumn<int>("asked");
    // A font with no sizes of its own scales to any size.
    const QList<int> scalable;
    QTest::newRow("one size down") << scalable << 13 << 12 << 12;
    QTest::newRow("text at 125 %") << scalable << 15 << 12 << 12;
    QTest::newRow("a large desktop font") << scalable << 40 << 11 << 11;
    QTest::newRow("only the smallest fits") << scalable << 9 << 8 << 8;
    QTest::newRow("nothing fits: the smallest") << scalable << 15 << 5 << SmallestStatusPixelSize;
    QTest::newRow("already the smallest: kept") << scalable << 8 << 5 << 0;
    QTest::newRow("below the smallest: kept") << scalable << 6 << 5 << 0;
    QTest::newRow("fixed sizes: one size down is the same size") << QList<int>{12, 16} << 16 << 12 << 13;
    QTest::newRow("fixed sizes: the next one fits") << QList<int>{10, 13, 16} << 16 << 13 << 14;
    QTest::newRow("fixed sizes, all larger than asked") << QList<int>{20, 24} << 24 << 20 << 21;
    QTest::newRow("one fixed size that never fits") << QList<int>{16} << 16 << 12 << SmallestStatusPixelSize;
}

// The search asks each size once, so it ends for any font, and settles on the largest that fits.
void tst_StatusTexts::smallerPixelSize()
{
    QFETCH(QList<int>, ownSizes);
    QFETCH(int, shown);
    QFETCH(int, largestFitting);
    QFETCH(int, asked);

    std::multiset<int> askedSizes;
    const auto fits = [&](int pixelSize) {
        askedSizes.insert(pixelSize);
        // A search that never ends is stopped here and fails below instead of hanging.
        return askedSizes.size() > 1000 || SizeShown(ownSizes, pixelSize) <= largestFitting;
    };
    const std::optional<int> result = SmallerStatusPixelSize(shown, fits);

    QCOMPARE(result.value_or(0), asked);
    for (const int size : askedSizes) {
        QCOMPARE(askedSizes.count(size), size_t{1});
        QVERIFY2(size >= SmallestStatusPixelSize && size < shown, qPrintable(QString::number(size)));
    }
}

QTEST_GUILESS_MAIN(tst_StatusTexts)
#include "tst_StatusTexts.moc"

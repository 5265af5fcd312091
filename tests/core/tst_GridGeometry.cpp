// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "GridGeometry.h"
#include "JumpAddress.h"

#include <QTest>

#include <algorithm>
#include <limits>

Q_DECLARE_METATYPE(AddressCommand)

namespace {

constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
constexpr int32_t Smallest = std::numeric_limits<int32_t>::min();
constexpr int32_t LargestLastView = Largest - PageBytes;

// What the grid shows after the scroll bar was set to `position`: the view it implies, clamped
// by the repaint.
int32_t ShownView(int32_t position, int32_t dataSize)
{
    return ClampedView(position * RowBytes, dataSize);
}

} // namespace

class TestGridGeometry : public QObject {
    Q_OBJECT

private slots:
    void clampToRange_data();
    void clampToRange();
    void clampedView_data();
    void clampedView();
    void addressUnderPixel_data();
    void addressUnderPixel();
    void cellsPastTheEndHaveNoAddress();
    void everyCellOfTheShownPageHoldsData_data();
    void everyCellOfTheShownPageHoldsData();
    void cursorCell_data();
    void cursorCell();
    void swatchUnderPixel_data();
    void swatchUnderPixel();
    void patternSlotUnderPixel_data();
    void patternSlotUnderPixel();
    void scrollBarSettings();
    void thumbLimit_data();
    void thumbLimit();
    void thumbShape_data();
    void thumbShape();
    void addressCommand_data();
    void addressCommand();
    void bringIntoView_data();
    void bringIntoView();
    void topOfTheRange_data();
    void topOfTheRange();
};

void TestGridGeometry::clampToRange_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("expected");

    QTest::newRow("below low") << -20 << 0 << 256 << 0;
    QTest::newRow("at low") << 0 << 0 << 256 << 0;
    QTest::newRow("inside") << 35 << 0 << 256 << 35;
    QTest::newRow("last inside") << 255 << 0 << 256 << 255;
    QTest::newRow("at high") << 256 << 0 << 256 << 255;
    QTest::newRow("above high") << 1000 << 0 << 64 << 63;
    QTest::newRow("smallest int") << Smallest << 0 << 256 << 0;
    QTest::newRow("largest int") << Largest << 0 << 256 << 255;
}

void TestGridGeometry::clampToRange()
{
    QFETCH(int, value);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, expected);
    QCOMPARE(ClampToRange(value, low, high), expected);
}

void TestGridGeometry::clampedView_data()
{
    QTest::addColumn<int>("viewAddress");
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside the data") << 0x40 << 0x200 << 0x40;
    QTest::newRow("last full page") << 0x100 << 0x200 << 0x100;
    QTest::newRow("one row past the last page") << 0x110 << 0x200 << 0x100;
    QTest::newRow("277 bytes: page ends at the last byte") << 0x20 << 0x115 << 0x15;
    QTest::newRow("exactly one page") << 0x10 << 0x100 << 0;
    QTest::newRow("shorter than a page") << 0x20 << 100 << 0;
    QTest::newRow("empty") << 0 << 0 << 0;
    QTest::newRow("largest file, view at its end") << Largest << Largest << LargestLastView;
    QTest::newRow("largest file, last scroll row") << 0x7FFFFFF0 << Largest << LargestLastView;
    QTest::newRow("largest file, last page") << LargestLastView << Largest << LargestLastView;
    QTest::newRow("largest file, one before the last page") << LargestLastView - 1 << Largest << LargestLastView - 1;
    QTest::newRow("smallest int view") << Smallest << Largest << 0;
}

void TestGridGeometry::clampedView()
{
    QFETCH(int, viewAddress);
    QFETCH(int, dataSize);
    QFETCH(int, expected);
    QCOMPARE(ClampedView(viewAddress, dataSize), expected);
}

void TestGridGeometry::addressUnderPixel_data()
{
    QTest::addColumn<int>("viewAddress");
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<int>("address");

    QTest::newRow("press at (35, 20)") << 0 << 0x200 << 35 << 20 << true << 0x12;
    QTest::newRow("first pixel") << 0x40 << 0x200 << 0 << 0 << true << 0x40;
    QTest::newRow("last pixel") << 0x40 << 0x200 << 255 << 255 << true << 0x13F;
    QTest::newRow("drag beyond the left edge") << 0x40 << 0x200 << -5 << 40 << true << 0x60;
    QTest::newRow("drag beyond the right edge") << 0x40 << 0x200 << 300 << 40 << true << 0x6F;
    QTest::newRow("drag beyond the top edge") << 0x40 << 0x200 << 40 << -3 << true << 0x42;
    QTest::newRow("drag beyond the bottom edge") << 0x40 << 0x200 << 40 << 999 << true << 0x132;
    QTest::newRow("drag beyond the bottom right corner") << 0x100 << 0x200 << 256 << 256 << true << 0x1FF;
    QTest::newRow("drag far beyond the top left corner") << 0x100 << 0x200 << Smallest << Smallest << true << 0x100;
    QTest::newRow("277 bytes: last cell is the last byte") << 0x15 << 0x115 << 255 << 255 << true << 0x114;
    QTest::newRow("short file: last byte") << 0 << 100 << 48 << 96 << true << 99;
    QTest::newRow("short file: first cell past the end") << 0 << 100 << 64 << 96 << false << 0;
    QTest::newRow("short file: last cell") << 0 << 100 << 255 << 255 << false << 0;
    QTest::newRow("empty file") << 0 << 0 << 0 << 0 << false << 0;
    QTest::newRow("largest file: last byte") << LargestLastView << Largest << 255 << 255 << true << Largest - 1;
    QTest::newRow("largest file, unclamped view: past the end") << Largest << Largest << 255 << 255 << false << 0;
    QTest::newRow("largest file, unclamped view: first cell") << Largest - 1 << Largest << 0 << 0 << true << Largest - 1;
}

void TestGridGeometry::addressUnderPixel()
{
    QFETCH(int, viewAddress);
    QFETCH(int, dataSize);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, selects);
    QFETCH(int, address);

    const std::optional<int32_t> selected
        = GridCellAddress(viewAddress, dataSize, SquareUnderPixel(x, y, ImageRomWidth, ImageRomHeight));
    QCOMPARE(selected.has_value(), selects);
    if (selects)
        QCOMPARE(*selected, address);
}

void TestGridGeometry::cellsPastTheEndHaveNoAddress()
{
    for (int cell = 0; cell < PageBytes; ++cell) {
        const std::optional<int32_t> address = GridCellAddress(0, 100, cell);
        QCOMPARE(address.has_value(), cell < 100);
        if (address)
            QCOMPARE(*address, cell);
    }
}

// Wherever the scroll bar or a key leaves the position, the page the grid then shows holds only
// bytes of the data once the file fills a page.
void TestGridGeometry::everyCellOfTheShownPageHoldsData_data()
{
    QTest::addColumn<int>("dataSize");

    for (const int dataSize : {0x100, 0x101, 0x10F, 0x110, 0x115, 0x200, 0x12345, Largest - 1, Largest})
        QTest::addRow("%d bytes", dataSize) << dataSize;
}

void TestGridGeometry::everyCellOfTheShownPageHoldsData()
{
    QFETCH(int, dataSize);

    const int32_t maximum = ScrollMaximum(dataSize);
    for (const int32_t position : {0, 1, maximum / 2, ThumbLimitedPosition(maximum, maximum), maximum - 1, maximum}) {
        const int32_t view = ShownView(position, dataSize);
        QVERIFY(view >= 0);
        QVERIFY(int64_t{view} + PageBytes <= dataSize);
        for (int cell = 0; cell < PageBytes; ++cell)
            QVERIFY2(GridCellAddress(view, dataSize, cell).has_value(),
                     qPrintable(QStringLiteral("position %1, cell %2").arg(position).arg(cell)));
    }
}

void TestGridGeometry::cursorCell_data()
{
    QTest::addColumn<int>("viewAddress");
    QTest::addColumn<int>("cursorAddress");
    QTest::addColumn<bool>("onPage");
    QTest::addColumn<int>("frameX");
    QTest::addColumn<int>("frameY");

    QTest::newRow("first cell") << 0x40 << 0x40 << true << 0 << 0;
    QTest::newRow("address 0x12 at view 0") << 0 << 0x12 << true << 32 << 16;
    QTest::newRow("last cell") << 0x40 << 0x13F << true << 240 << 240;
    QTest::newRow("view not on a row boundary") << 0x15 << 0x114 << true << 240 << 240;
    QTest::newRow("just past the page") << 0x40 << 0x140 << false << 0 << 0;
    QTest::newRow("just before the page") << 0x40 << 0x3F << false << 0 << 0;
    QTest::newRow("largest file: last byte") << LargestLastView << Largest - 1 << true << 240 << 240;
    QTest::newRow("largest file, unclamped view") << 0x7FFFFFF0 << Largest << true << 240 << 0;
    QTest::newRow("view at the end, cursor at 0") << Largest << 0 << false << 0 << 0;
    QTest::newRow("view at 0, cursor at the end") << 0 << Largest << false << 0 << 0;
}

void TestGridGeometry::cursorCell()
{
    QFETCH(int, viewAddress);
    QFETCH(int, cursorAddress);
    QFETCH(bool, onPage);
    QFETCH(int, frameX);
    QFETCH(int, frameY);

    const std::optional<int32_t> cell = CursorCell(viewAddress, cursorAddress);
    QCOMPARE(cell.has_value(), onPage);
    if (onPage)
        QCOMPARE(CellOrigin(*cell), QPoint(frameX, frameY));
}

void TestGridGeometry::swatchUnderPixel_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");

    QTest::newRow("press at (250, 63)") << 250 << 63 << 0x3F;
    QTest::newRow("drag to (-20, 100)") << -20 << 100 << 0x30;
    QTest::newRow("origin") << 0 << 0 << 0x00;
    QTest::newRow("row 2, column 1") << 17 << 32 << 0x21;
    QTest::newRow("last pixel of swatch 0x0F") << 255 << 15 << 0x0F;
    QTest::newRow("above the right end") << 300 << -1 << 0x0F;
    QTest::newRow("beyond the bottom right corner") << 256 << 64 << 0x3F;
    QTest::newRow("far beyond every edge") << Largest << Smallest << 0x0F;
}

void TestGridGeometry::swatchUnderPixel()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, expected);
    QCOMPARE(SquareUnderPixel(x, y, ImagePalWidth, ImagePalHeight), expected);
}

void TestGridGeometry::patternSlotUnderPixel_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");

    QTest::newRow("origin") << 0 << 0 << 0;
    QTest::newRow("last pixel of slot 0") << 15 << 15 << 0;
    QTest::newRow("first pixel of slot 1") << 16 << 0 << 1;
    QTest::newRow("inside slot 2") << 40 << 8 << 2;
    QTest::newRow("last pixel of slot 3") << 63 << 15 << 3;
    QTest::newRow("right of the strip") << 64 << 8 << 3;
    QTest::newRow("left of the strip") << -30 << 8 << 0;
    QTest::newRow("below slot 1 stays in the row") << 20 << 100 << 1;
    QTest::newRow("above slot 2 stays in the row") << 40 << -9 << 2;
    QTest::newRow("far beyond every edge") << Largest << Smallest << 3;
}

void TestGridGeometry::patternSlotUnderPixel()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, expected);
    QCOMPARE(SquareUnderPixel(x, y, ImageDatWidth, ImageDatHeight), expected);
}

void TestGridGeometry::scrollBarSettings()
{
    QCOMPARE(ScrollMinimum, 0);
    QCOMPARE(ScrollPageSize, 17);
    QCOMPARE(ScrollSmallStep, 1);
    QCOMPARE(ScrollLargeStep, 16);
}

// A candidate position from the bar (arrow, trough, thumb drag) as the scroll event leaves it.
void TestGridGeometry::thumbLimit_data()
{
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("candidate");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("view");

    QTest::newRow("512 bytes: dragged to the end") << 0x200 << 32 << 32 << 16 << 0x100;
    QTest::newRow("512 bytes: at the thumb limit") << 0x200 << 16 << 32 << 16 << 0x100;
    QTest::newRow("512 bytes: one below the limit") << 0x200 << 15 << 32 << 15 << 0xF0;
    QTest::newRow("512 bytes: top") << 0x200 << 0 << 32 << 0 << 0;
    QTest::newRow("512 bytes: candidate beyond the maximum") << 0x200 << 40 << 32 << 16 << 0x100;
    QTest::newRow("512 bytes: candidate below the minimum") << 0x200 << -3 << 32 << 0 << 0;
    QTest::newRow("277 bytes") << 0x115 << 17 << 17 << 1 << 0x10;
    QTest::newRow("272 bytes") << 0x110 << 17 << 17 << 1 << 0x10;
    QTest::newRow("271 bytes: the thumb stays at 0") << 0x10F << 16 << 16 << 0 << 0;
    QTest::newRow("100 bytes") << 100 << 6 << 6 << 0 << 0;
    QTest::newRow("empty") << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("largest file: dragged to the end") << Largest << 0x7FFFFFF << 0x7FFFFFF << 0x7FFFFEF << 0x7FFFFEF0;
    QTest::newRow("largest file: candidate of the largest int") << Largest << Largest << 0x7FFFFFF << 0x7FFFFEF << 0x7FFFFEF0;
}

void TestGridGeometry::thumbLimit()
{
    QFETCH(int, dataSize);
    QFETCH(int, candidate);
    QFETCH(int, maximum);
    QFETCH(int, position);
    QFETCH(int, view);

    QCOMPARE(ScrollMaximum(dataSize), maximum);
    QCOMPARE(ThumbLimitedPosition(candidate, maximum), position);
    QCOMPARE(ShownView(position, dataSize), view);
}

// The thumb Qt draws from the range and page step: page / (range + page) of the trough long, at
// the bottom when the position reaches the range's end.
void TestGridGeometry::thumbShape_data()
{
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("rangeEnd");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<int>("thumb");

    QTest::newRow("512 bytes at the top") << 0x200 << 0 << 16 << 17 << 0;
    QTest::newRow("512 bytes at the thumb limit") << 0x200 << 16 << 16 << 17 << 16;
    QTest::newRow("512 bytes past the limit, by the keys") << 0x200 << 32 << 16 << 17 << 16;
    QTest::newRow("24 KiB a page down") << 0x6000 << 16 << 0x5F0 << 17 << 16;
    QTest::newRow("24 KiB at the end") << 0x6000 << 0x600 << 0x5F0 << 17 << 0x5F0;
    QTest::newRow("272 bytes, the first with a thumb limit") << 0x110 << 17 << 1 << 17 << 1;
    QTest::newRow("271 bytes, too few for a thumb limit") << 0x10F << 16 << 16 << 16 << 16;
    QTest::newRow("100 bytes, too few for a thumb limit") << 100 << 1 << 6 << 16 << 1;
    QTest::newRow("empty") << 0 << 0 << 0 << 16 << 0;
    QTest::newRow("largest file") << Largest << 0x7FFFFFF << 0x7FFFFEF << 17 << 0x7FFFFEF;
}

void TestGridGeometry::thumbShape()
{
    QFETCH(int, dataSize);
    QFETCH(int, position);
    QFETCH(int, rangeEnd);
    QFETCH(int, pageStep);
    QFETCH(int, thumb);

    const int32_t maximum = ScrollMaximum(dataSize);
    const ScrollThumb shape = ScrollThumbFor(maximum);
    QCOMPARE(shape.Maximum, rangeEnd);
    QCOMPARE(shape.PageStep, pageStep);
    QCOMPARE(ThumbPosition(position, maximum), thumb);
    if (maximum >= ScrollPageSize) {
        // A page of 17 rows out of M + 1, and the thumb at the bottom exactly at the thumb limit.
        QCOMPARE(int64_t{shape.Maximum} + shape.PageStep, int64_t{maximum} + 1);
        QCOMPARE(shape.Maximum, ThumbLimitedPosition(maximum, maximum));
    }
}

void TestGridGeometry::addressCommand_data()
{
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("viewAddress");
    QTest::addColumn<AddressCommand>("command");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("view");

    QTest::newRow("512 bytes: Down at the last view") << 0x200 << 0x100 << AddressCommand::Down << 17 << 0x100;
    QTest::newRow("512 bytes: Up at the last view") << 0x200 << 0x100 << AddressCommand::Up << 15 << 0xF0;
    QTest::newRow("512 bytes: PgDn at the last view") << 0x200 << 0x100 << AddressCommand::PageDown << 32 << 0x100;
    QTest::newRow("512 bytes: Up at 0") << 0x200 << 0 << AddressCommand::Up << 0 << 0;
    QTest::newRow("512 bytes: PgDn from 0") << 0x200 << 0 << AddressCommand::PageDown << 16 << 0x100;
    QTest::newRow("512 bytes: PgUp from 0x80") << 0x200 << 0x80 << AddressCommand::PageUp << 0 << 0;
    QTest::newRow("no file: Up") << 0 << 0 << AddressCommand::Up << 0 << 0;
    QTest::newRow("no file: Down") << 0 << 0 << AddressCommand::Down << 0 << 0;
    QTest::newRow("no file: PgUp") << 0 << 0 << AddressCommand::PageUp << 0 << 0;
    QTest::newRow("no file: PgDn") << 0 << 0 << AddressCommand::PageDown << 0 << 0;
    QTest::newRow("277 bytes: Down at 0x15") << 0x115 << 0x15 << AddressCommand::Down << 2 << 0x15;
    QTest::newRow("277 bytes: Up at 0x15") << 0x115 << 0x15 << AddressCommand::Up << 0 << 0;
    QTest::newRow("277 bytes: PgDn from 0") << 0x115 << 0 << AddressCommand::PageDown << 16 << 0x15;
    QTest::newRow("100 bytes: Down") << 100 << 0 << AddressCommand::Down << 1 << 0;
    QTest::newRow("largest file: PgDn at the last page") << Largest << LargestLastView << AddressCommand::PageDown << 0x7FFFFFF << LargestLastView;
    QTest::newRow("largest file: Down at the last scroll row") << Largest << 0x7FFFFFF0 << AddressCommand::Down << 0x7FFFFFF << LargestLastView;
    QTest::newRow("largest file: PgDn at the largest int") << Largest << Largest << AddressCommand::PageDown << 0x7FFFFFF << LargestLastView;
    QTest::newRow("largest file: PgUp at the last page") << Largest << LargestLastView << AddressCommand::PageUp << 0x7FFFFDF << 0x7FFFFDF0;
    QTest::newRow("largest file: PgUp at the smallest int") << Largest << Smallest << AddressCommand::PageUp << 0 << 0;
}

void TestGridGeometry::addressCommand()
{
    QFETCH(int, dataSize);
    QFETCH(int, viewAddress);
    QFETCH(AddressCommand, command);
    QFETCH(int, position);
    QFETCH(int, view);

    const int32_t newPosition = AddressCommandPosition(viewAddress, command, ScrollMaximum(dataSize));
    QCOMPARE(newPosition, position);
    QCOMPARE(ShownView(newPosition, dataSize), view);
}

void TestGridGeometry::bringIntoView_data()
{
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("viewAddress");
    QTest::addColumn<int>("cursorAddress");
    QTest::addColumn<int>("newView");
    QTest::addColumn<int>("shownView");

    QTest::newRow("cursor at view + 256 is outside") << 0x200 << 0 << 0x100 << 0x100 << 0x100;
    QTest::newRow("cursor at view + 255 stays") << 0x200 << 0 << 0xFF << 0 << 0;
    QTest::newRow("cursor at the view stays") << 0x200 << 0x80 << 0x80 << 0x80 << 0x80;
    QTest::newRow("cursor above the view") << 0x200 << 0x100 << 0xF5 << 0xF0 << 0xF0;
    QTest::newRow("cursor mid-row far ahead") << 0x2000 << 0 << 0x1234 << 0x1230 << 0x1230;
    QTest::newRow("277 bytes: last byte") << 0x115 << 0 << 0x114 << 0x110 << 0x15;
    QTest::newRow("277 bytes: last byte seen from the last page") << 0x115 << 0x15 << 0x114 << 0x110 << 0x15;
    QTest::newRow("277 bytes: last page, cursor in the first row") << 0x115 << 0x15 << 0x15 << 0x15 << 0x10;
    QTest::newRow("277 bytes: last page, cursor before it") << 0x115 << 0x15 << 0x12 << 0x10 << 0x10;
    QTest::newRow("largest file: last byte") << Largest << 0 << Largest - 1 << 0x7FFFFFF0 << LargestLastView;
    QTest::newRow("largest file: back to 0") << Largest << LargestLastView << 0 << 0 << 0;
    QTest::newRow("largest file: inside the last page's first rows") << Largest << LargestLastView << Largest - 0x100 << LargestLastView << 0x7FFFFEF0;
    QTest::newRow("largest file: last byte seen from the last page") << Largest << LargestLastView << Largest - 1 << 0x7FFFFFF0 << LargestLastView;
    QTest::newRow("largest file, unclamped view") << Largest << 0x7FFFFFF0 << Largest - 1 << 0x7FFFFFF0 << LargestLastView;
}

void TestGridGeometry::bringIntoView()
{
    QFETCH(int, dataSize);
    QFETCH(int, viewAddress);
    QFETCH(int, cursorAddress);
    QFETCH(int, newView);
    QFETCH(int, shownView);

    const int32_t moved = BringIntoView(viewAddress, cursorAddress);
    QCOMPARE(moved, newView);
    // The window sets the position to the view's row, which the bar clamps into its range.
    const int32_t shown = ShownView(std::clamp(moved / RowBytes, 0, dataSize / RowBytes), dataSize);
    QCOMPARE(shown, shownView);
    QVERIFY(CursorCell(shown, cursorAddress).has_value());
}

// Every rule that adds to an address, for every view in the last pages of the largest files, as
// the window would use it: the sums must not overflow (the sanitizer build traps if one does), and
// the page shown, the cells, a press, the keys, the thumb, a jump and the cursor's frame must all
// stay inside the data.
void TestGridGeometry::topOfTheRange_data()
{
    QTest::addColumn<int>("dataSize");

    for (const int32_t below : {0, 1, 15, 16, 255, 256})
        QTest::addRow("%d bytes", Largest - below) << Largest - below;
}

void TestGridGeometry::topOfTheRange()
{
    QFETCH(int, dataSize);

    const int32_t maximum = ScrollMaximum(dataSize);
    const auto inside = [&](int64_t address) { return address >= 0 && address < dataSize; };
    QString failure;
    const auto expect = [&failure](bool holds, const char* what, int32_t view) {
        if (!holds && failure.isEmpty())
            failure = QStringLiteral("%1 with the view at %2").arg(QLatin1String(what)).arg(view);
    };
    for (int64_t candidate = int64_t{dataSize} - 600; candidate <= Largest; ++candidate) {
        const auto view = int32_t(candidate);
        const int32_t shown = ClampedView(view, dataSize);
        expect(shown >= 0 && int64_t{shown} + PageBytes <= dataSize, "the page runs past the end", view);
        for (int32_t cell = 0; cell < PageBytes; ++cell) {
            const std::optional<int32_t> address = GridCellAddress(view, dataSize, cell);
            expect(address.has_value() == inside(int64_t{view} + cell), "a cell's byte", view);
            expect(GridCellAddress(shown, dataSize, cell) == shown + cell, "a cell of the page shown", view);
        }
        for (const QPoint pixel : {QPoint(0, 0), QPoint(255, 255), QPoint(Largest, Largest), QPoint(Smallest, 300)}) {
            const std::optional<int32_t> pressed
                = GridCellAddress(shown, dataSize, SquareUnderPixel(pixel.x(), pixel.y(), ImageRomWidth, ImageRomHeight));
            expect(pressed && inside(*pressed) && *pressed >= shown && *pressed < int64_t{shown} + PageBytes,
                   "a press", view);
        }
        for (const AddressCommand command :
             {AddressCommand::Up, AddressCommand::Down, AddressCommand::PageUp, AddressCommand::PageDown}) {
            const int32_t position = AddressCommandPosition(view, command, maximum);
            expect(position >= 0 && position <= maximum, "an address key", view);
            const int32_t after = ClampedView(position * RowBytes, dataSize);
            expect(after >= 0 && int64_t{after} + PageBytes <= dataSize, "the page after a key", view);
        }
        for (const int32_t dragged : {view / RowBytes, maximum, Largest}) {
            const int32_t position = ThumbLimitedPosition(dragged, maximum);
            expect(position >= 0 && int64_t{position} * RowBytes + PageBytes <= dataSize, "the thumb", view);
        }
        for (const int32_t jumpedTo : {Largest, dataSize, dataSize - 1, view, shown, shown + PageBytes}) {
            const std::optional<int32_t> cursor = JumpCursor(jumpedTo, dataSize);
            expect(cursor && inside(*cursor), "a jump", view);
            if (!cursor)
                continue;
            const int32_t moved = BringIntoView(shown, *cursor);
            const int32_t after = ClampedView(std::clamp(moved / RowBytes, 0, maximum) * RowBytes, dataSize);
            const std::optional<int32_t> frame = CursorCell(after, *cursor);
            expect(frame && after + *frame == *cursor, "the cursor after a jump", view);
            expect(CursorCell(view, *cursor).has_value() == (*cursor >= view && *cursor < int64_t{view} + PageBytes),
                   "the cursor's cell", view);
        }
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestGridGeometry)
#include "tst_GridGeometry.moc"

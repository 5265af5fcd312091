// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "GridAnnouncement.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<GridShown>)
Q_DECLARE_METATYPE(GridShown)
Q_DECLARE_METATYPE(std::optional<GridAnnouncement>)

class tst_GridAnnouncement : public QObject {
    Q_OBJECT
private slots:
    void announcement_data();
    void announcement();
};

namespace {

std::optional<GridShown> Before(int32_t view, int32_t cursor, uint8_t value)
{
    return GridShown{view, cursor, value};
}

GridShown Now(int32_t view, int32_t cursor, uint8_t value)
{
    return {view, cursor, value};
}

// The colours the rows use, each its own name.
PaletteTable Colours()
{
    PaletteTable palette;
    palette.Entries[0x01] = {0, 27, 141};
    palette.Entries[0x21] = {122, 164, 255};
    palette.Entries[0x30] = {255, 255, 255};
    return palette;
}

std::optional<GridAnnouncement> Cell(int32_t cell, bool newPage = false)
{
    return GridAnnouncement{cell, newPage};
}

} // namespace

// For each change of what the grid shows: the cell a screen reader's focus goes to, what it says,
// and what it says when it has just read the selected byte from the grid itself.
void tst_GridAnnouncement::announcement_data()
{
    QTest::addColumn<std::optional<GridShown>>("before");
    QTest::addColumn<GridShown>("now");
    QTest::addColumn<std::optional<GridAnnouncement>>("cell");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("besidesTheByte");
    const std::optional<GridAnnouncement> nothing;
    const std::optional<GridShown> opened;

    QTest::newRow("unchanged") << Before(0x100, 0x123, 0x21) << Now(0x100, 0x123, 0x21) << nothing << "" << "";
    QTest::newRow("file opened, cursor on the page") << opened << Now(0, 0x12, 0x21) << Cell(0x12, true)
                                                     << "Showing 000000, selected 000012: 21, light blue" << "Showing 000000";
    QTest::newRow("file opened, cursor beyond the first page")
        << opened << Now(0, 0x312, 0x21) << Cell(0, true) << "Showing 000000" << "Showing 000000";
    QTest::newRow("empty file opened")
        << opened << GridShown{} << Cell(0, true) << "Showing 000000" << "Showing 000000";
    QTest::newRow("click on another cell")
        << Before(0x100, 0x123, 0x21) << Now(0x100, 0x1F0, 0x0F) << Cell(0xF0) << "0001F0: 0F, black" << "";
    QTest::newRow("another cell with the same value")
        << Before(0x100, 0x123, 0x21) << Now(0x100, 0x124, 0x21) << Cell(0x24) << "000124: 21, light blue" << "";
    QTest::newRow("next byte in the next row, not the row")
        << Before(0x100, 0x12F, 0x21) << Now(0x100, 0x130, 0x0F) << Cell(0x30) << "000130: 0F, black" << "";
    QTest::newRow("colour picked") << Before(0x100, 0x123, 0x21) << Now(0x100, 0x123, 0x30) << Cell(0x23)
                                   << "000123: 30, white" << "";
    QTest::newRow("colour changed while the byte is off the page")
        << Before(0x300, 0x123, 0x21) << Now(0x300, 0x123, 0x30) << nothing << "000123: 30, white" << "";
    QTest::newRow("page down, cursor left behind")
        << Before(0x100, 0x123, 0x21) << Now(0x200, 0x123, 0x21) << Cell(0, true) << "Showing 000200"
        << "Showing 000200";
    QTest::newRow("row down, cursor still shown") << Before(0x100, 0x123, 0x21) << Now(0x110, 0x123, 0x21)
                                                  << Cell(0, true) << "Showing 000110, selected 000123: 21, light blue"
                                                  << "Showing 000110";
    QTest::newRow("page up back to the selection") << Before(0x200, 0x123, 0x21) << Now(0x100, 0x123, 0x21)
                                                   << Cell(0, true) << "Showing 000100, selected 000123: 21, light blue"
                                                   << "Showing 000100";
    QTest::newRow("jump: view and cursor move, the byte is said")
        << Before(0x100, 0x123, 0x21) << Now(0x400, 0x456, 0x0F) << Cell(0x56, true) << "000456: 0F, black" << "";
    QTest::newRow("find on the same page")
        << Before(0x100, 0x123, 0x21) << Now(0x100, 0x1A0, 0x21) << Cell(0xA0) << "0001A0: 21, light blue" << "";
    QTest::newRow("view clamped to the end, cursor moved")
        << Before(0, 0x10, 0x21) << Now(0x205, 0x304, 0x01) << Cell(0xFF, true) << "000304: 01, dark blue" << "";
    QTest::newRow("view at the end of a file, not on a row start")
        << Before(0, 0x10, 0x21) << Now(0x205, 0x10, 0x21) << Cell(0, true) << "Showing 000205" << "Showing 000205";
}

void tst_GridAnnouncement::announcement()
{
    QFETCH(std::optional<GridShown>, before);
    QFETCH(GridShown, now);
    QFETCH(std::optional<GridAnnouncement>, cell);
    QFETCH(QString, spoken);
    QFETCH(QString, besidesTheByte);
    QCOMPARE(GridAnnouncementFor(before, now), cell);
    const std::optional<ScreenReaderText> text = GridAnnouncementText(before, now, Colours());
    QCOMPARE(text ? text->Whole : QString(), spoken);
    QCOMPARE(text ? text->Rest : QString(), besidesTheByte);
    // What is left out is the selected byte, as the grid's description names it.
    if (text && !text->Where.isEmpty()) {
        QVERIFY(spoken.endsWith(text->Where));
        QVERIFY(text->Where.startsWith(QString::number(*now.CursorAddress, 16).toUpper().rightJustified(6, u'0')));
    }
}

QTEST_GUILESS_MAIN(tst_GridAnnouncement)
#include "tst_GridAnnouncement.moc"

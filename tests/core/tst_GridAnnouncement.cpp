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
    void spoken_data();
    void spoken();
};

namespace {

GridShown Shown(int32_t view, int32_t cursor, uint8_t value)
{
    return {view, cursor, value};
}

std::optional<GridAnnouncement> Cell(int32_t cell, bool newPage = false)
{
    return GridAnnouncement{cell, newPage};
}

} // namespace

void tst_GridAnnouncement::announcement_data()
{
    QTest::addColumn<std::optional<GridShown>>("before");
    QTest::addColumn<GridShown>("now");
    QTest::addColumn<std::optional<GridAnnouncement>>("expected");
    const std::optional<GridAnnouncement> nothing;

    QTest::newRow("unchanged") << std::optional(Shown(0x100, 0x123, 0x21)) << Shown(0x100, 0x123, 0x21) << nothing;
    QTest::newRow("file opened, cursor on the page")
        << std::optional<GridShown>() << Shown(0, 0x12, 0x21) << Cell(0x12, true);
    QTest::newRow("file opened, cursor beyond the first page")
        << std::optional<GridShown>() << Shown(0, 0x312, 0x21) << Cell(0, true);
    QTest::newRow("empty file opened") << std::optional<GridShown>() << GridShown{} << Cell(0, true);
    QTest::newRow("click on another cell") << std::optional(Shown(0x100, 0x123, 0x21)) << Shown(0x100, 0x1F0, 0x0F)
                                           << Cell(0xF0);
    QTest::newRow("another cell with the same value")
        << std::optional(Shown(0x100, 0x123, 0x21)) << Shown(0x100, 0x124, 0x21) << Cell(0x24);
    QTest::newRow("colour picked") << std::optional(Shown(0x100, 0x123, 0x21)) << Shown(0x100, 0x123, 0x30)
                                   << Cell(0x23);
    QTest::newRow("page down, cursor left behind")
        << std::optional(Shown(0x100, 0x123, 0x21)) << Shown(0x200, 0x123, 0x21) << Cell(0, true);
    QTest::newRow("row down, cursor still shown")
        << std::optional(Shown(0x100, 0x123, 0x21)) << Shown(0x110, 0x123, 0x21) << Cell(0, true);
    QTest::newRow("jump: view and cursor move")
        << std::optional(Shown(0x100, 0x123, 0x21)) << Shown(0x400, 0x456, 0x0F) << Cell(0x56, true);
    QTest::newRow("find on the same page") << std::optional(Shown(0x100, 0x123, 0x21)) << Shown(0x100, 0x1A0, 0x21)
                                           << Cell(0xA0);
    QTest::newRow("view clamped to the end, cursor moved")
        << std::optional(Shown(0, 0x10, 0x21)) << Shown(0x205, 0x304, 0x01) << Cell(0xFF, true);
}

void tst_GridAnnouncement::announcement()
{
    QFETCH(std::optional<GridShown>, before);
    QFETCH(GridShown, now);
    QFETCH(std::optional<GridAnnouncement>, expected);
    QCOMPARE(GridAnnouncementFor(before, now), expected);
}

void tst_GridAnnouncement::spoken_data()
{
    QTest::addColumn<std::optional<GridShown>>("before");
    QTest::addColumn<GridShown>("now");
    QTest::addColumn<QString>("spoken");
    const auto at = [](int32_t view, int32_t cursor, uint8_t value) { return std::optional(Shown(view, cursor, value)); };
    QTest::newRow("unchanged") << at(0x100, 0x123, 0x21) << Shown(0x100, 0x123, 0x21) << "";
    QTest::newRow("file opened") << std::optional<GridShown>() << Shown(0, 0x12, 0x21)
                                 << "Showing 000000, selected 000012: 21";
    QTest::newRow("file opened, cursor beyond the first page")
        << std::optional<GridShown>() << Shown(0, 0x312, 0x21) << "Showing 000000";
    QTest::newRow("empty file opened") << std::optional<GridShown>() << GridShown{} << "Showing 000000";
    QTest::newRow("next byte, same row") << at(0x100, 0x123, 0x21) << Shown(0x100, 0x124, 0x0F) << "000124: 0F";
    QTest::newRow("next byte in the next row, not the row")
        << at(0x100, 0x12F, 0x21) << Shown(0x100, 0x130, 0x0F) << "000130: 0F";
    QTest::newRow("colour changed") << at(0x100, 0x123, 0x21) << Shown(0x100, 0x123, 0x30) << "000123: 30";
    QTest::newRow("colour changed while the byte is off the page")
        << at(0x300, 0x123, 0x21) << Shown(0x300, 0x123, 0x30) << "000123: 30";
    QTest::newRow("page down, selection left behind") << at(0x100, 0x123, 0x21) << Shown(0x200, 0x123, 0x21)
                                                      << "Showing 000200";
    QTest::newRow("row down, selection still shown") << at(0x100, 0x123, 0x21) << Shown(0x110, 0x123, 0x21)
                                                     << "Showing 000110, selected 000123: 21";
    QTest::newRow("page up back to the selection") << at(0x200, 0x123, 0x21) << Shown(0x100, 0x123, 0x21)
                                                   << "Showing 000100, selected 000123: 21";
    QTest::newRow("jump: the selected byte, the view follows")
        << at(0x100, 0x123, 0x21) << Shown(0x400, 0x456, 0x0F) << "000456: 0F";
    QTest::newRow("view at the end of a file, not on a row start")
        << at(0, 0x10, 0x21) << Shown(0x205, 0x10, 0x21) << "Showing 000205";
}

void tst_GridAnnouncement::spoken()
{
    QFETCH(std::optional<GridShown>, before);
    QFETCH(GridShown, now);
    QFETCH(QString, spoken);
    QCOMPARE(GridAnnouncementText(before, now).value_or(QString()), spoken);
}

QTEST_GUILESS_MAIN(tst_GridAnnouncement)
#include "tst_GridAnnouncement.moc"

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

GridShown Shown(int32_t view, int32_t cursor, uint8_t value)
{
    return {view, cursor, value};
}

std::optional<GridAnnouncement> Cell(int32_t cell, bool newPage = false, bool valueOnly = false)
{
    return GridAnnouncement{cell, newPage, valueOnly};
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
                                   << Cell(0x23, false, true);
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

QTEST_GUILESS_MAIN(tst_GridAnnouncement)
#include "tst_GridAnnouncement.moc"

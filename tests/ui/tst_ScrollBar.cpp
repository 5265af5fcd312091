// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"
#include "GridGeometry.h"
#include "RowScrollBar.h"
#include "ScrollBarPart.h"
#include "StatusPanel.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>

// The scroll bar's own ways of moving: its context menu, and the thumb let go where the keys had
// taken the position past it. Arrows, trough and dragging are in tst_CellGrid.
class tst_ScrollBar : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void contextMenu_data();
    void contextMenu();
    void releasingTheThumbAppliesTheLimit();
    void stepsStartFromThePosition_data();
    void stepsStartFromThePosition();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

// Opens the bar's own context menu at y and chooses the entry, as a person does with the keyboard.
void ChooseFromContextMenu(RowScrollBar& bar, int y, const QString& entry)
{
    bool chosen = false;
    QTimer::singleShot(0, [&chosen, entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text() != entry)
                continue;
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            chosen = true;
            return;
        }
        menu->close();
    });
    const QPoint at(bar.width() / 2, y);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar.mapToGlobal(at));
    QApplication::sendEvent(&bar, &event);
    QVERIFY2(chosen, qPrintable(QStringLiteral("no entry ") + entry));
}

} // namespace

void tst_ScrollBar::init()
{
    m_fixture = std::make_unique<FormFixture>();
}

void tst_ScrollBar::cleanup()
{
    m_fixture.reset();
}

void tst_ScrollBar::contextMenu_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pageDowns");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("atBottom");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("view");

    QTest::newRow("512: Bottom stops at the thumb limit") << 512 << 0 << "Bottom" << false << 16 << 0x100;
    QTest::newRow("512: Top from past the limit") << 512 << 2 << "Top" << false << 0 << 0;
    QTest::newRow("512: Scroll here at the bottom") << 512 << 0 << "Scroll here" << true << 16 << 0x100;
    QTest::newRow("512: Scroll up from past the limit") << 512 << 2 << "Scroll up" << false << 16 << 0x100;
    QTest::newRow("512: Page up from past the limit") << 512 << 2 << "Page up" << false << 16 << 0x100;
    QTest::newRow("512: Page down") << 512 << 0 << "Page down" << false << 16 << 0x100;
    QTest::newRow("24 KiB: Page down steps 16 rows") << 0x6000 << 0 << "Page down" << false << 16 << 0x100;
    QTest::newRow("24 KiB: Page up steps 16 rows") << 0x6000 << 3 << "Page up" << false << 32 << 0x200;
    QTest::newRow("24 KiB: Scroll down") << 0x6000 << 0 << "Scroll down" << false << 1 << 0x10;
    QTest::newRow("24 KiB: Bottom") << 0x6000 << 0 << "Bottom" << false << 0x5F0 << 0x5F00;
    QTest::newRow("24 KiB: Scroll here at the bottom") << 0x6000 << 0 << "Scroll here" << true << 0x5F0 << 0x5F00;
    QTest::newRow("271: Scroll here stays at 0") << 271 << 0 << "Scroll here" << true << 0 << 0;
    QTest::newRow("271: Bottom stays at 0") << 271 << 0 << "Bottom" << false << 0 << 0;
    QTest::newRow("271: Top from where the keys went") << 271 << 1 << "Top" << false << 0 << 0;
}

// Every entry of the bar's context menu honours the thumb limit, and the view follows.
void tst_ScrollBar::contextMenu()
{
    QFETCH(int, size);
    QFETCH(int, pageDowns);
    QFETCH(QString, entry);
    QFETCH(bool, atBottom);
    QFETCH(int, position);
    QFETCH(int, view);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), Counting(size))});
    RowScrollBar& bar = *form.ScrollBarRom;
    for (int i = 0; i < pageDowns; ++i)
        QTest::keyClick(&form, Qt::Key_PageDown);

    const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
    ChooseFromContextMenu(bar, atBottom ? groove.bottom() - 1 : groove.center().y(), entry);
    QCOMPARE(bar.Position(), position);
    // Past the thumb limit, 16 rows before the maximum, the thumb waits at the bottom.
    QCOMPARE(bar.value(), qMin(position, bar.Maximum() >= 17 ? bar.Maximum() - 16 : bar.Maximum()));
    QCOMPARE(form.View().ViewAddress, view);
    QCOMPARE(form.StatusPanel1->text(), QString::asprintf("%06X / %06X", view, size));
}

// Where the keys ran ahead of the thumb, letting go of the thumb takes the position back to it.
// At the end of a file whose size is not a multiple of 16 that moves the view to a row start.
void tst_ScrollBar::releasingTheThumbAppliesTheLimit()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), Counting(520))});
    RowScrollBar& bar = *form.ScrollBarRom;
    QTest::keyClick(&form, Qt::Key_PageDown);
    QTest::keyClick(&form, Qt::Key_PageDown);
    QCOMPARE(bar.Position(), 32);
    QCOMPARE(bar.value(), 16);
    QCOMPARE(form.View().ViewAddress, 520 - 256);

    const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(&bar, Qt::LeftButton, {}, thumb.center());
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, thumb.center());
    QCOMPARE(bar.Position(), 16);
    QCOMPARE(form.View().ViewAddress, 0x100);
    QCOMPARE(form.StatusPanel1->text(), QStringLiteral("000100 / 000208"));
}

void tst_ScrollBar::stepsStartFromThePosition_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pageDowns");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("position");

    // Two Page Downs take a 512-byte file's position to 32, past the thumb's limit of 16: a step
    // up goes to 31 or 16, which the limit turns into 16 either way.
    QTest::newRow("512: arrow up") << 512 << 2 << int(QStyle::SC_ScrollBarSubLine) << 16;
    QTest::newRow("512: trough above the thumb") << 512 << 2 << int(QStyle::SC_ScrollBarSubPage) << 16;
    QTest::newRow("24 KiB: arrow up") << 0x6000 << 3 << int(QStyle::SC_ScrollBarSubLine) << 47;
    QTest::newRow("24 KiB: trough above the thumb") << 0x6000 << 3 << int(QStyle::SC_ScrollBarSubPage) << 32;
    QTest::newRow("24 KiB: arrow down") << 0x6000 << 1 << int(QStyle::SC_ScrollBarAddLine) << 17;
    QTest::newRow("24 KiB: trough below the thumb") << 0x6000 << 1 << int(QStyle::SC_ScrollBarAddPage) << 32;
}

// An arrow or a trough click steps from the position, wherever the keys left it, not from the thumb.
void tst_ScrollBar::stepsStartFromThePosition()
{
    QFETCH(int, size);
    QFETCH(int, pageDowns);
    QFETCH(int, part);
    QFETCH(int, position);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), Counting(size))});
    RowScrollBar& bar = *form.ScrollBarRom;
    for (int i = 0; i < pageDowns; ++i)
        QTest::keyClick(&form, Qt::Key_PageDown);

    const QRect target = ScrollBarPart(bar, static_cast<QStyle::SubControl>(part));
    QVERIFY(!target.isEmpty());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, target.center());
    QCOMPARE(bar.Position(), position);
    const int view = std::min(position * 16, size - 256);
    QCOMPARE(form.View().ViewAddress, view);
    QCOMPARE(form.StatusPanel1->text(), QString::asprintf("%06X / %06X", view, size));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_ScrollBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScrollBar.moc"

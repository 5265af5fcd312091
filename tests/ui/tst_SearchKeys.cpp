// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "HexLabelSheet.h"
#include "ImageWidget.h"
#include "KeyTokens.h"
#include "PaletteStrip.h"
#include "PaletteTable.h"
#include "PatternStrip.h"
#include "SearchPatternInput.h"
#include "TApplication.h"
#include "Unit2.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

// Any pattern can be composed by keyboard in the search dialog: Shift+Tab from the field reaches the
// pattern, whose arrows choose a slot and whose digits set its colour; Tab reaches the palette,
// whose arrows and Enter set the chosen slot's colour.
class tst_SearchKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnTheFieldAsBefore();
    void compose_data();
    void compose();
    void enterOnThePatternSearches();
    void everyShowingStartsOnTheField();
    void searchButtonShowsTheKeyboardFocus();

private:
    HexLabelSheet m_labels;
    PaletteTable m_palette;
    std::unique_ptr<TSearchDlg> m_dialog;
};

void tst_SearchKeys::init()
{
    m_dialog = std::make_unique<TSearchDlg>(m_labels, m_palette, nullptr);
    // Composed as a mouse user would, before the showing the keys then work in.
    ComposePattern(*m_dialog, {0x21, 0x0F, 0x30, 0x27}, 0);
    m_dialog->show();
    if (!QTest::qWaitForWindowActive(m_dialog.get()))
        qWarning("the search dialog never became active");
}

void tst_SearchKeys::cleanup()
{
    m_dialog.reset();
}

// A mouse user sees the dialog as it always was: the focus in the field, no keyboard focus drawn.
void tst_SearchKeys::opensOnTheFieldAsBefore()
{
    QCOMPARE(QApplication::focusWidget(), m_dialog->EditDat);
    const QImage pattern = m_dialog->ImageDat->Canvas().copy();
    QTest::mousePress(m_dialog->ImageDat, Qt::LeftButton, {}, QPoint(40, 8));
    QTest::mouseRelease(m_dialog->ImageDat, Qt::LeftButton, {}, QPoint(40, 8));
    QCOMPARE(QApplication::focusWidget(), m_dialog->EditDat);
    QCOMPARE(ShownSlot(*m_dialog), 2);

    TypeKeys(m_dialog.get(), QStringLiteral("Backtab"));
    QCOMPARE(QApplication::focusWidget(), m_dialog->ImageDat);
    QVERIFY(m_dialog->ImageDat->Canvas() != pattern);
    TypeKeys(m_dialog.get(), QStringLiteral("Tab Tab Tab"));
    QCOMPARE(QApplication::focusWidget(), m_dialog->ImagePal);
    TypeKeys(m_dialog.get(), QStringLiteral("Tab"));
    QCOMPARE(QApplication::focusWidget(), m_dialog->ImageDat);
}

// One row for each key's wiring; what each key does at the edges and with modifiers is the core's
// (tst_KeyCommands).
void tst_SearchKeys::compose_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("slot");
    QTest::newRow("digits on the pattern set the first slot") << "Backtab 0 5" << "05 0F 30 27" << 0;
    QTest::newRow("Right chooses the next slot") << "Backtab Right 2 a" << "21 2A 30 27" << 1;
    QTest::newRow("End chooses the last") << "Backtab End 3 f" << "21 0F 30 3F" << 3;
    QTest::newRow("refused digits change nothing") << "Backtab 4 4" << "21 0F 30 27" << 0;
    QTest::newRow("all four by digits")
        << "Backtab 0 1 Right 0 2 Right 0 3 Right 0 4" << "01 02 03 04" << 3;
    QTest::newRow("palette: arrows and Enter") << "Backtab Right Backtab Down Right Return" << "21 20 30 27" << 1;
    QTest::newRow("palette: Up and Down step by rows") << "Backtab Backtab Up Down Down Space" << "31 0F 30 27" << 0;
    QTest::newRow("palette: digits") << "Backtab End Backtab 1 c" << "21 0F 30 1C" << 3;
    QTest::newRow("modified arrows do nothing") << "Backtab Shift+Right Ctrl+End 0 0" << "00 0F 30 27" << 0;
}

void tst_SearchKeys::compose()
{
    QFETCH(QString, keys);
    QFETCH(QString, pattern);
    QFETCH(int, slot);
    TypeKeys(m_dialog.get(), keys);
    QCOMPARE(m_dialog->EditDat->text(), pattern);
    QCOMPARE(ShownSlot(*m_dialog), slot);
    QVERIFY(m_dialog->isVisible());
    // A screen reader hears the chosen slot by its place and colour, black without a palette file.
    QAccessibleInterface* chosen = QAccessible::queryAccessibleInterface(m_dialog->ImageDat)->child(slot);
    QCOMPARE(chosen->text(QAccessible::Name),
             QStringLiteral("%1 of 4: %2, black").arg(slot + 1).arg(pattern.split(QLatin1Char(' ')).at(slot)));
}

// Enter belongs to the palette while it has the focus, and to the Search button everywhere else.
void tst_SearchKeys::enterOnThePatternSearches()
{
    QSignalSpy accepted(m_dialog.get(), &QDialog::accepted);
    TypeKeys(m_dialog.get(), QStringLiteral("Backtab Backtab Return"));
    QCOMPARE(accepted.size(), 0);
    QCOMPARE(ShownPattern(*m_dialog)[0], 0x21);
    TypeKeys(m_dialog.get(), QStringLiteral("Tab Right Return"));
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(ShownPattern(*m_dialog)[1], 0x0F);
}

void tst_SearchKeys::everyShowingStartsOnTheField()
{
    TypeKeys(m_dialog.get(), QStringLiteral("Backtab"));
    QCOMPARE(QApplication::focusWidget(), m_dialog->ImageDat);
    m_dialog->hide();
    m_dialog->show();
    QCOMPARE(m_dialog->focusWidget(), m_dialog->EditDat);
}

// The Search button is also the default button, which the style draws as it draws focus: the
// keyboard focus gets a ring of its own, and without it the button looks as the style draws it.
void tst_SearchKeys::searchButtonShowsTheKeyboardFocus()
{
    const QImage plain = m_dialog->ButtonSearch->grab().toImage();
    TypeKeys(m_dialog.get(), QStringLiteral("Tab"));
    QCOMPARE(QApplication::focusWidget(), m_dialog->ButtonSearch);
    QVERIFY(m_dialog->ButtonSearch->grab().toImage() != plain);
    TypeKeys(m_dialog.get(), QStringLiteral("Tab"));
    QVERIFY(QApplication::focusWidget() != m_dialog->ButtonSearch);
    QCOMPARE(m_dialog->ButtonSearch->grab().toImage(), plain);
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_SearchKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SearchKeys.moc"

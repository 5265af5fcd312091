// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"
#include "ImageWidget.h"
#include "JumpDlg.h"
#include "KeyTokens.h"
#include "RowScrollBar.h"
#include "SearchPatternInput.h"
#include "StatusPanel.h"
#include "Unit2.h"
#include "WindowInput.h"

#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

// What a screen reader finds: named pictures that are tables of named cells, named fields, panels
// as panels, and the events that make it speak when the selection or the view changes.
class tst_Accessibility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void imagesAreNamed_data();
    void imagesAreNamed();
    void statusPanelsReadTheirTexts();
    void gridIsATableOfTheBytesShown();
    void palettesMarkTheSelectedColour();
    void stripTellsWhatItFramesAfterAnOpen();
    void searchDialogShowsThePattern();
    void focusFollowsTheChanges_data();
    void focusFollowsTheChanges();
    void fieldsAreNamed();
    void indexItemKeepsItsKeyOutOfItsName();
    void panelsAreNotWindows();
    void dialogTakesItsPopupAlong();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

// Walks the accessibility tree the way assistive technology does, from the window down.
QAccessibleInterface* FindByName(QAccessibleInterface* node, const QString& name)
{
    if (!node)
        return nullptr;
    if (node->text(QAccessible::Name) == name)
        return node;
    for (int child = 0; child < node->childCount(); ++child) {
        if (QAccessibleInterface* found = FindByName(node->child(child), name))
            return found;
    }
    return nullptr;
}

QAccessibleTableInterface* TableOf(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->tableInterface() : nullptr;
}

QString CellName(QWidget* widget, int index)
{
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(widget)->child(index);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
}

QStringList SelectedNames(QWidget* widget)
{
    QStringList names;
    for (QAccessibleInterface* cell : TableOf(widget)->selectedCells())
        names << cell->text(QAccessible::Name);
    return names;
}

// A palette file with the build's own colours where the tests look, grey elsewhere.
QByteArray NamedColoursPaletteFile()
{
    QByteArray bytes(64 * 3, '\x66');
    const auto set = [&bytes](int entry, int red, int green, int blue) {
        bytes[entry * 3] = static_cast<char>(red);
        bytes[entry * 3 + 1] = static_cast<char>(green);
        bytes[entry * 3 + 2] = static_cast<char>(blue);
    };
    set(0x05, 104, 0, 31);
    set(0x0F, 0, 0, 0);
    set(0x21, 122, 164, 255);
    set(0x27, 213, 172, 20);
    set(0x30, 255, 255, 255);
    set(0x3F, 0, 0, 0);
    return bytes;
}

} // namespace

void tst_Accessibility::init()
{
    m_fixture = std::make_unique<FormFixture>();
}

void tst_Accessibility::cleanup()
{
    m_fixture.reset();
}

void tst_Accessibility::imagesAreNamed_data()
{
    QTest::addColumn<bool>("inSearchDialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image");
    QTest::addRow("main window grid") << false << "Cell grid" << "ImageRom";
    QTest::addRow("main window palette") << false << "Palette" << "ImagePal";
    QTest::addRow("search pattern") << true << "Search pattern" << "ImageDat";
    QTest::addRow("search palette") << true << "Palette" << "ImagePal";
}

void tst_Accessibility::imagesAreNamed()
{
    QFETCH(bool, inSearchDialog);
    QFETCH(QString, name);
    QFETCH(QString, image);
    TForm1& form = m_fixture->Start();
    QWidget* window = inSearchDialog ? static_cast<QWidget*>(form.SearchDlg) : &form;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const ImageWidget* expected = inSearchDialog
        ? (image == QLatin1String("ImageDat") ? static_cast<ImageWidget*>(form.SearchDlg->ImageDat)
                                              : form.SearchDlg->ImagePal)
        : (image == QLatin1String("ImageRom") ? static_cast<ImageWidget*>(form.ImageRom) : form.ImagePal);

    QAccessibleInterface* found = FindByName(QAccessible::queryAccessibleInterface(window), name);
    QVERIFY2(found, qPrintable(name));
    QCOMPARE(found->object(), expected);
    QCOMPARE(found->role(), QAccessible::Table);
    QVERIFY(found->rect().contains(expected->mapToGlobal(QPoint(expected->width() / 2, expected->height() / 2))));
    window->hide();
}

void tst_Accessibility::statusPanelsReadTheirTexts()
{
    QByteArray bytes(0x300, '\x0F');
    bytes[0x21] = '\x2A';
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), bytes)});
    QAccessibleInterface* cursorPanel = QAccessible::queryAccessibleInterface(form.StatusPanel0);
    QAccessibleInterface* viewPanel = QAccessible::queryAccessibleInterface(form.StatusPanel1);
    QVERIFY(!cursorPanel->text(QAccessible::Description).isEmpty());
    QVERIFY(!viewPanel->text(QAccessible::Description).isEmpty());
    QCOMPARE(viewPanel->text(QAccessible::Name), QStringLiteral("Showing from 000000, file size 000300"));

    ClickSquare(form.ImageRom, 0x21);
    QAccessibleInterface* found = FindByName(QAccessible::queryAccessibleInterface(&form),
                                             QStringLiteral("Selected 000021: 2A, black"));
    QVERIFY(found);
    QCOMPARE(found->object(), form.StatusPanel0);
    form.ActAddrPgDn->trigger();
    QCOMPARE(viewPanel->text(QAccessible::Name), QStringLiteral("Showing from 000100, file size 000300"));
    // What a screen reader reads out of a status bar is its panels' texts: the same words, whole,
    // however it asks for them.
    for (QAccessibleInterface* panel : {cursorPanel, viewPanel}) {
        QAccessibleTextInterface* text = panel->textInterface();
        QVERIFY(text);
        const QString words = panel->text(QAccessible::Name);
        QCOMPARE(text->text(0, text->characterCount()), words);
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), words);
        QCOMPARE(text->textAtOffset(text->characterCount(), QAccessible::WordBoundary, &start, &end), QString());
        QCOMPARE(text->selectionCount(), 0);
    }
    // The screen keeps its digits.
    QCOMPARE(form.StatusPanel0->text(), QStringLiteral("000021 : palette 2A"));
    QCOMPARE(form.StatusPanel1->text(), QStringLiteral("000100 / 000300"));
}

// A short file: its bytes, then cells past the end; every cell where its square is on screen.
void tst_Accessibility::gridIsATableOfTheBytesShown()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("short.nes"), ColourRamp(0x30))});
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form.ImageRom);
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(grid->childCount(), 256);
    QCOMPARE(table->rowCount(), 16);
    QCOMPARE(table->columnCount(), 16);

    QAccessibleInterface* cell12 = table->cellAt(1, 2);
    QCOMPARE(cell12->role(), QAccessible::Cell);
    QCOMPARE(cell12->text(QAccessible::Name), QStringLiteral("000012: 12, black"));
    QCOMPARE(table->cellAt(2, 15)->text(QAccessible::Name), QStringLiteral("00002F: 2F, black"));
    QCOMPARE(table->cellAt(3, 0)->text(QAccessible::Name), QStringLiteral("past the end"));
    QCOMPARE(table->cellAt(15, 15)->text(QAccessible::Name), QStringLiteral("past the end"));
    QCOMPARE(cell12->tableCellInterface()->rowIndex(), 1);
    QCOMPARE(cell12->tableCellInterface()->columnIndex(), 2);
    QCOMPARE(cell12->parent(), grid);
    QCOMPARE(grid->indexOfChild(cell12), 0x12);
    QCOMPARE(cell12->rect(), QRect(form.ImageRom->mapToGlobal(QPoint(32, 16)), QSize(16, 16)));
    QCOMPARE(grid->childAt(cell12->rect().center().x(), cell12->rect().center().y()), cell12);

    QCOMPARE(SelectedNames(form.ImageRom), QStringList{QStringLiteral("000000: 00, black")});
    ClickSquare(form.ImageRom, 0x2F);
    QCOMPARE(SelectedNames(form.ImageRom), QStringList{QStringLiteral("00002F: 2F, black")});
    QVERIFY(table->cellAt(2, 15)->state().selected);
    QVERIFY(table->cellAt(2, 15)->state().focused);
    QVERIFY(!cell12->state().selected);
    ClickSquare(form.ImageRom, 0x40);
    QCOMPARE(SelectedNames(form.ImageRom), QStringList{QStringLiteral("00002F: 2F, black")});
}

// The strip names the 64 colours from the palette file beside the program and marks the one it
// frames: the selected byte's after a click, none when the byte's value is no colour, and after a
// jump, which does not repaint the strip, still the one framed before.
void tst_Accessibility::palettesMarkTheSelectedColour()
{
    m_fixture->Write(QStringLiteral("tintwright.pal"), NamedColoursPaletteFile());
    QByteArray bytes = ColourRamp(0x300);
    bytes[0x22] = '\x45';
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), bytes)});
    QCOMPARE(QAccessible::queryAccessibleInterface(form.ImagePal)->childCount(), 64);
    QCOMPARE(TableOf(form.ImagePal)->rowCount(), 4);
    QCOMPARE(CellName(form.ImagePal, 0), QStringLiteral("00, grey"));
    QCOMPARE(CellName(form.ImagePal, 0x21), QStringLiteral("21, light blue"));
    QCOMPARE(CellName(form.ImagePal, 0x3F), QStringLiteral("3F, black"));
    QCOMPARE(CellName(form.ImageRom, 0x21), QStringLiteral("000021: 21, light blue"));
    QCOMPARE(CellName(form.ImageRom, 0x22), QStringLiteral("000022: 45, not a colour"));

    ClickSquare(form.ImageRom, 0x21);
    QCOMPARE(SelectedNames(form.ImagePal), QStringList{QStringLiteral("21, light blue")});
    AnswerJump(QStringLiteral("2F0"));
    form.ActJump->trigger();
    QCOMPARE(form.State().ByteAt(form.State().CursorAddress), 0x30);
    QCOMPARE(SelectedNames(form.ImagePal), QStringList{QStringLiteral("21, light blue")});
    AnswerJump(QStringLiteral("0"));
    form.ActJump->trigger();
    ClickSquare(form.ImageRom, 0x22);
    QCOMPARE(SelectedNames(form.ImagePal), QStringList{});
    AnswerJump(QStringLiteral("2F0"));
    form.ActJump->trigger();
    QCOMPARE(SelectedNames(form.ImagePal), QStringList{});
}

// An open leaves the strip framing the colour it framed, although the selected byte now holds
// another: the table says what is framed.
void tst_Accessibility::stripTellsWhatItFramesAfterAnOpen()
{
    QByteArray first(0x200, '\0');
    first[5] = '\x01';
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("first.nes"), first)});
    TypeKeys(&form, QStringLiteral("Right Right Right Right Right"));
    QCOMPARE(SelectedNames(form.ImagePal), QStringList{QStringLiteral("01, black")});
    QVERIFY(form.OpenRom(QFile::encodeName(m_fixture->Write(QStringLiteral("second.nes"), QByteArray(0x200, '\0')))));

    QCOMPARE(form.State().CursorAddress, 5);
    QCOMPARE(form.State().ByteAt(5), 0);
    QCOMPARE(form.ImagePal->Canvas().pixel(16, 0), qRgb(255, 255, 255));
    QCOMPARE(SelectedNames(form.ImagePal), QStringList{QStringLiteral("01, black")});
    QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(form.ImagePal)->child(1);
    QVERIFY(swatch->state().selected);
    QVERIFY(!QAccessible::queryAccessibleInterface(form.ImagePal)->child(0)->state().selected);
}

void tst_Accessibility::searchDialogShowsThePattern()
{
    m_fixture->Write(QStringLiteral("tintwright.pal"), NamedColoursPaletteFile());
    TForm1& form = m_fixture->Start();
    TSearchDlg& dialog = *form.SearchDlg;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ComposePattern(dialog, {0x21, 0x0F, 0x30, 0x27}, 2);
    QAccessibleTableInterface* pattern = TableOf(dialog.ImageDat);
    QCOMPARE(pattern->rowCount(), 1);
    QCOMPARE(pattern->columnCount(), 4);
    QStringList names;
    for (int slot = 0; slot < 4; ++slot)
        names << CellName(dialog.ImageDat, slot);
    QCOMPARE(names, (QStringList{"1 of 4: 21, light blue", "2 of 4: 0F, black", "3 of 4: 30, white",
                                 "4 of 4: 27, yellow"}));
    QCOMPARE(SelectedNames(dialog.ImageDat), QStringList{QStringLiteral("3 of 4: 30, white")});
    QCOMPARE(SelectedNames(dialog.ImagePal), QStringList{QStringLiteral("30, white")});

    ClickSquare(dialog.ImageDat, 3);
    ClickSquare(dialog.ImagePal, 0x05);
    QCOMPARE(CellName(dialog.ImageDat, 3), QStringLiteral("4 of 4: 05, maroon"));
    QCOMPARE(SelectedNames(dialog.ImageDat), QStringList{QStringLiteral("4 of 4: 05, maroon")});
    QCOMPARE(SelectedNames(dialog.ImagePal), QStringList{QStringLiteral("05, maroon")});
    dialog.hide();
}

// The cell a screen reader is sent to after each change: the selected byte when it moved, the
// page's first byte when only the view moved. The events themselves need a real accessibility bus,
// which the end-to-end test has.
void tst_Accessibility::focusFollowsTheChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("selectedColour");
    // No palette file: every colour is black. The strip frames nothing after the first open, and an open, a scroll or a jump leaves it so.
    QTest::newRow("file opened") << "" << "000000: 00, black" << "000000: 00, black" << "";
    QTest::newRow("another byte selected") << "click 21" << "000021: 21, black" << "000021: 21, black" << "21, black";
    QTest::newRow("page down leaves the selection behind") << "page down" << "000100: 00, black" << "" << "";
    QTest::newRow("row down keeps it on the page") << "click 21,down" << "000010: 10, black" << "000021: 21, black" << "21, black";
    QTest::newRow("jump moves view and selection") << "jump 2F0" << "0002F0: 30, black" << "0002F0: 30, black" << "";
    QTest::newRow("a jump leaves the colour framed") << "click 21,jump 2F0" << "0002F0: 30, black" << "0002F0: 30, black" << "21, black";
    QTest::newRow("colour picked") << "colour 30" << "000000: 30, black" << "000000: 30, black" << "30, black";
}

void tst_Accessibility::focusFollowsTheChanges()
{
    QFETCH(QString, change);
    QFETCH(QString, focused);
    QFETCH(QString, selected);
    QFETCH(QString, selectedColour);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(0x300))});
    QVERIFY(form.ImageRom->hasFocus());

    for (const QString& step : change.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1String("click ")))
            ClickSquare(form.ImageRom, step.mid(6).toInt(nullptr, 16));
        else if (step == QLatin1String("page down"))
            QTest::keyClick(&form, Qt::Key_PageDown);
        else if (step == QLatin1String("down"))
            QTest::keyClick(&form, Qt::Key_Down);
        else if (step.startsWith(QLatin1String("jump "))) {
            AnswerJump(step.mid(5));
            form.ActJump->trigger();
            form.activateWindow();
            QTRY_VERIFY(form.ImageRom->hasFocus());
        } else if (step.startsWith(QLatin1String("colour ")))
            ClickSquare(form.ImagePal, step.mid(7).toInt(nullptr, 16));
    }

    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(form.ImageRom)->focusChild();
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), focused);
    QVERIFY(cell->state().focused);
    QCOMPARE(cell->state().selected, cell->text(QAccessible::Name) == selected);
    QCOMPARE(SelectedNames(form.ImageRom).join(QLatin1Char(',')), selected);
    QCOMPARE(SelectedNames(form.ImagePal).join(QLatin1Char(',')), selectedColour);
}

void tst_Accessibility::fieldsAreNamed()
{
    TForm1& form = m_fixture->Start();
    const std::pair<QWidget*, const char*> fields[] = {
        {form.JumpDialog->EditAddress, "Address, hexadecimal"},
        {form.SearchDlg->EditDat, "Search pattern, hexadecimal"},
        {form.ScrollBarRom, "Position in the file"},
    };
    for (const auto& [field, name] : fields)
        QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), QString::fromUtf8(name));
}

void tst_Accessibility::indexItemKeepsItsKeyOutOfItsName()
{
    TForm1& form = m_fixture->Start();
    QAccessibleInterface* index = QAccessible::queryAccessibleInterface(form.MenuHelp)->child(0);
    QCOMPARE(index->role(), QAccessible::MenuItem);
    QCOMPARE(index->text(QAccessible::Name), QStringLiteral("Index..."));
    QCOMPARE(index->text(QAccessible::Accelerator), QStringLiteral("F1"));
}

void tst_Accessibility::panelsAreNotWindows()
{
    TForm1& form = m_fixture->Start();
    QList<QFrame*> panels;
    for (QFrame* frame : form.findChildren<QFrame*>()) {
        if (frame->metaObject() == &QFrame::staticMetaObject)
            panels << frame;
    }
    QCOMPARE(panels.size(), 5);
    for (QFrame* panel : panels)
        QCOMPARE(QAccessible::queryAccessibleInterface(panel)->role(), QAccessible::Pane);
}

// While a popup is open Qt takes no window for the active one. A modal dialog's popup, here the
// completions of a typed name, goes with the dialog, so the window below can become active again.
void tst_Accessibility::dialogTakesItsPopupAlong()
{
    TForm1& form = m_fixture->Start();
    QDialog dialog(&form);
    dialog.setModal(true);
    auto* name = new QLineEdit(&dialog);
    name->setCompleter(new QCompleter(QStringList{QStringLiteral("game.nes"), QStringLiteral("game2.nes")}, name));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(name, QStringLiteral("ga"));
    QTRY_VERIFY(QApplication::activePopupWidget());

    dialog.hide();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QTRY_VERIFY(form.isActiveWindow());
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_Accessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Accessibility.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"
#include "ImageWidget.h"
#include "SearchPatternInput.h"
#include "Unit2.h"

#include <QAccessible>
#include <QApplication>

#include <climits>

// What a screen reader may ask of the pictures' tables and squares: any number it passes answers
// at once, nothing past the end; pressing a square does what a click does; and a screen reader
// that still holds squares when the window goes reads nothing freed.
class tst_AccessibleSquares : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void outOfRangeQuestions_data();
    void outOfRangeQuestions();
    void pressActsAsAClick_data();
    void pressActsAsAClick();
    void squaresOutliveTheirWindowUnderAddressSanitizer();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

ImageWidget* Picture(TForm1& form, const QString& name)
{
    if (name == QLatin1String("grid"))
        return form.ImageRom;
    if (name == QLatin1String("strip"))
        return form.ImagePal;
    if (name == QLatin1String("pattern"))
        return form.SearchDlg->ImageDat;
    return form.SearchDlg->ImagePal;
}

} // namespace

void tst_AccessibleSquares::init()
{
    m_fixture = std::make_unique<FormFixture>();
}

void tst_AccessibleSquares::cleanup()
{
    m_fixture.reset();
}

void tst_AccessibleSquares::outOfRangeQuestions_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("squares");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("grid") << "grid" << 256 << 16 << 16;
    QTest::newRow("palette strip") << "strip" << 64 << 4 << 16;
    QTest::newRow("search pattern") << "pattern" << 4 << 1 << 4;
    QTest::newRow("search palette") << "search palette" << 64 << 4 << 16;
}

void tst_AccessibleSquares::outOfRangeQuestions()
{
    QFETCH(QString, picture);
    QFETCH(int, squares);
    QFETCH(int, rows);
    QFETCH(int, columns);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("short.nes"), ColourRamp(0x30))});
    ImageWidget* image = Picture(form, picture);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(image);
    QAccessibleTableInterface* table = node->tableInterface();
    QVERIFY(table);
    QCOMPARE(node->childCount(), squares);
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(table->columnCount(), columns);

    // Qt's bridge reads the cell at any row and column without looking, so a cell outside is one
    // that is nowhere rather than none.
    const auto nowhere = [node](QAccessibleInterface* cell) {
        return cell && !cell->isValid() && cell->text(QAccessible::Name).isEmpty() && cell->state().invalid
            && cell->tableCellInterface() && cell->tableCellInterface()->rowIndex() == -1
            && cell->tableCellInterface()->columnIndex() == -1 && cell->tableCellInterface()->rowExtent() == 0
            && !cell->tableCellInterface()->isSelected() && node->indexOfChild(cell) == -1
            && cell->actionInterface()->actionNames().isEmpty();
    };
    const QList<int> wild{-1, INT_MIN, INT_MAX, rows, columns, squares, 1 << 28};
    for (const int row : wild) {
        QVERIFY(nowhere(table->cellAt(row, 0)));
        QVERIFY(nowhere(table->cellAt(0, row == columns ? columns : -1)));
        QVERIFY(nowhere(table->cellAt(row, row)));
        QVERIFY(!table->isRowSelected(row));
        QVERIFY(!table->isColumnSelected(row));
        QVERIFY(table->rowDescription(row).isEmpty());
        QVERIFY(table->columnDescription(row).isEmpty());
        QVERIFY(!table->selectRow(row));
        QVERIFY(!table->unselectColumn(row));
    }
    for (const int index : {-1, INT_MIN, INT_MAX, squares, squares + 1})
        QVERIFY(!node->child(index));
    QCOMPARE(node->indexOfChild(nullptr), -1);
    QCOMPARE(node->indexOfChild(QAccessible::queryAccessibleInterface(&form)), -1);
    QVERIFY(!node->childAt(INT_MIN, INT_MIN));
    QVERIFY(!node->childAt(INT_MAX, INT_MAX));

    // The last square is there, whole, with the press action and no more.
    QAccessibleInterface* last = table->cellAt(rows - 1, columns - 1);
    QVERIFY(last);
    QCOMPARE(node->indexOfChild(last), squares - 1);
    QCOMPARE(last->tableCellInterface()->rowIndex(), rows - 1);
    QCOMPARE(last->tableCellInterface()->columnIndex(), columns - 1);
    QVERIFY(last->actionInterface());
    QCOMPARE(last->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QVERIFY(last->actionInterface()->keyBindingsForAction(QStringLiteral("no such action")).isEmpty());
    last->actionInterface()->doAction(QStringLiteral("no such action"));
    QVERIFY(!last->text(QAccessible::Name).isEmpty());
    QVERIFY(last->text(QAccessible::Description).isEmpty());
    QVERIFY(!last->child(0));
    QCOMPARE(last->childCount(), 0);
}

// Each square's press does what a click on it does, and names what it did.
void tst_AccessibleSquares::pressActsAsAClick_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("square");
    QTest::addColumn<QString>("result");
    QTest::newRow("a grid cell selects its byte") << "grid" << 0x2C << "cursor 2C";
    QTest::newRow("a grid cell past the end selects nothing") << "grid" << 0x40 << "cursor 21";
    QTest::newRow("a colour stores it") << "strip" << 0x3A << "byte 3A";
    QTest::newRow("a pattern slot chooses it") << "pattern" << 2 << "slot 2";
    QTest::newRow("a search colour sets the slot") << "search palette" << 0x15 << "pattern 15";
}

void tst_AccessibleSquares::pressActsAsAClick()
{
    QFETCH(QString, picture);
    QFETCH(int, square);
    QFETCH(QString, result);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("short.nes"), ColourRamp(0x30))});
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(1 * 16 + 8, 2 * 16 + 8));
    QCOMPARE(form.State().CursorAddress, 0x21);
    // A press reaches only a picture that is shown, as a click would.
    if (picture == QLatin1String("pattern") || picture == QLatin1String("search palette")) {
        form.SearchDlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.SearchDlg));
    }
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(Picture(form, picture))->child(square);
    QVERIFY(cell);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    const QString what = result.section(QLatin1Char(' '), 0, 0);
    const int value = result.section(QLatin1Char(' '), 1).toInt(nullptr, 16);
    if (what == QLatin1String("cursor"))
        QCOMPARE(form.State().CursorAddress, value);
    else if (what == QLatin1String("byte"))
        QCOMPARE(form.State().ByteAt(0x21), value);
    else if (what == QLatin1String("slot"))
        QCOMPARE(ShownSlot(*form.SearchDlg), value);
    else
        QCOMPARE(int(ShownPattern(*form.SearchDlg)[size_t(ShownSlot(*form.SearchDlg))]), value);
    // A press is a whole click: no drag is left behind to pick more as the pointer moves.
    QCOMPARE(form.ImageRom->Dragging(), 0);
    QCOMPARE(form.ImagePal->Dragging(), 0);
    QCOMPARE(form.SearchDlg->ImageDat->Dragging(), 0);
    QCOMPARE(form.SearchDlg->ImagePal->Dragging(), 0);
    form.SearchDlg->hide();
}

// A screen reader asks about what it holds whenever something happens, also while the window is
// being torn down, and keeps the squares' ids after. Every question then reads only live state. A
// read of freed state fails only in the address sanitizer build, hence the name; elsewhere this
// checks no more than that the held squares are gone with their window.
void tst_AccessibleSquares::squaresOutliveTheirWindowUnderAddressSanitizer()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(0x300))});
    form.SearchDlg->show();
    QList<QAccessible::Id> held;
    for (ImageWidget* image : std::initializer_list<ImageWidget*>{form.ImageRom, form.ImagePal, form.SearchDlg->ImageDat,
                                                               form.SearchDlg->ImagePal}) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(image);
        held << QAccessible::uniqueId(table);
        for (int index = 0; index < table->childCount(); index += 7)
            held << QAccessible::uniqueId(table->child(index));
    }

    int asked = 0;
    const auto askEverything = [&held, &asked] {
        for (const QAccessible::Id id : held) {
            QAccessibleInterface* node = QAccessible::accessibleInterface(id);
            if (!node)
                continue;
            ++asked;
            static_cast<void>(node->text(QAccessible::Name));
            static_cast<void>(node->state());
            static_cast<void>(node->rect());
            static_cast<void>(node->parent());
            static_cast<void>(node->childCount());
            if (QAccessibleTableInterface* table = node->tableInterface()) {
                static_cast<void>(table->selectedCells());
                static_cast<void>(table->cellAt(0, 0));
            }
            if (QAccessibleTableCellInterface* cell = node->tableCellInterface()) {
                static_cast<void>(cell->isSelected());
                static_cast<void>(cell->table());
            }
            if (QAccessibleActionInterface* action = node->actionInterface())
                action->doAction(QAccessibleActionInterface::pressAction());
        }
    };
    // Every event Qt sends on the way down is a moment a screen reader may ask.
    class Asker : public QObject {
    public:
        explicit Asker(std::function<void()> ask) : m_ask(std::move(ask)) {}
        bool eventFilter(QObject*, QEvent*) override
        {
            if (!m_asking) {
                m_asking = true;
                m_ask();
                m_asking = false;
            }
            return false;
        }

    private:
        std::function<void()> m_ask;
        bool m_asking = false;
    } asker(askEverything);

    askEverything();
    QVERIFY(asked > 0);
    qApp->installEventFilter(&asker);
    m_fixture->Form.reset();
    qApp->removeEventFilter(&asker);

    asked = 0;
    askEverything();
    QCOMPARE(asked, 0);
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_AccessibleSquares test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AccessibleSquares.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "accessible/AccessibleFactory.h"
#include "HexLabelSheet.h"
#include "JumpDlg.h"
#include "accessible/LineEditAccessible.h"
#include "PaletteTable.h"
#include "Unit2.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>

#include <memory>

namespace {

const QList<QAccessible::TextBoundaryType> AllBoundaries{
    QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
    QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

enum class Query { At, Before, After };

struct Answer {
    QString Text;
    int Start = 0;
    int End = 0;

    friend bool operator==(const Answer&, const Answer&) = default;
};

Answer Ask(QAccessibleTextInterface* text, Query query, int offset, QAccessible::TextBoundaryType boundary)
{
    Answer answer;
    switch (query) {
    case Query::At:
        answer.Text = text->textAtOffset(offset, boundary, &answer.Start, &answer.End);
        break;
    case Query::Before:
        answer.Text = text->textBeforeOffset(offset, boundary, &answer.Start, &answer.End);
        break;
    case Query::After:
        answer.Text = text->textAfterOffset(offset, boundary, &answer.Start, &answer.End);
        break;
    }
    return answer;
}

QByteArray Describe(Query query, int offset, QAccessible::TextBoundaryType boundary, const Answer& answer)
{
    return QStringLiteral("query %1 at %2 by %3 gave '%4' %5-%6")
        .arg(static_cast<int>(query))
        .arg(offset)
        .arg(boundary)
        .arg(answer.Text)
        .arg(answer.Start)
        .arg(answer.End)
        .toUtf8();
}

} // namespace

class tst_LineEditAccessible : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bothDialogFieldsAreOurs();
    void everyQuestionIsAnswered_data();
    void everyQuestionIsAnswered();
    void agreesWithQtWhereQtAnswers_data();
    void agreesWithQtWhereQtAnswers();
    void edits_data();
    void edits();
    void caretAndSelectionStayInside();
    void readOnlySelectionIsTheFocusMarkOnly();
    void charactersSitSideBySide();

private:
    [[nodiscard]] QAccessibleInterface* Ours(QLineEdit* field) const;

    // Asked for before our factory was installed, so it keeps Qt's own interface.
    std::unique_ptr<QLineEdit> m_qtField;
    QAccessibleInterface* m_qtInterface = nullptr;
};

void tst_LineEditAccessible::initTestCase()
{
    m_qtField = std::make_unique<QLineEdit>();
    m_qtInterface = QAccessible::queryAccessibleInterface(m_qtField.get());
    QVERIFY(m_qtInterface && m_qtInterface->textInterface());
    QAccessible::installFactory(AccessibleFor);
}

QAccessibleInterface* tst_LineEditAccessible::Ours(QLineEdit* field) const
{
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(field);
    return dynamic_cast<LineEditAccessible*>(found) ? found : nullptr;
}

void tst_LineEditAccessible::bothDialogFieldsAreOurs()
{
    TJumpDialog jump(nullptr);
    HexLabelSheet labels;
    const PaletteTable palette;
    TSearchDlg search(labels, palette, nullptr);
    for (QLineEdit* field : {jump.EditAddress, search.EditDat}) {
        QAccessibleInterface* accessible = Ours(field);
        QVERIFY2(accessible, qPrintable(field->accessibleName()));
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), field->accessibleName());
        QVERIFY(accessible->textInterface());
        QVERIFY(accessible->editableTextInterface());
        QVERIFY(accessible->actionInterface());
        QCOMPARE(accessible->state().readOnly, field->isReadOnly());
        QCOMPARE(accessible->state().editable, !field->isReadOnly());
    }
}

void tst_LineEditAccessible::everyQuestionIsAnswered_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("address") << QStringLiteral("00000040");
    QTest::newRow("pattern") << QStringLiteral("0F 21 30 0F");
    QTest::newRow("spaces around") << QStringLiteral("  0F  ");
    QTest::newRow("sentences") << QStringLiteral("No. More. ");
    QTest::newRow("a pair outside the basic plane") << QStringLiteral("A\U0001F600B");
    QTest::newRow("empty") << QString();
}

// Every boundary at every offset, out-of-range ones included, answers with a piece inside the text;
// reading piece by piece from the start reaches the end, each piece holding its offset; at the end
// a word is empty while the line is the whole text, and the attribute run is the whole text
// everywhere in it.
void tst_LineEditAccessible::everyQuestionIsAnswered()
{
    QFETCH(QString, text);
    QLineEdit field(text);
    QAccessibleTextInterface* answers = Ours(&field)->textInterface();
    const int length = static_cast<int>(text.size());
    QCOMPARE(answers->characterCount(), length);

    for (QAccessible::TextBoundaryType boundary : AllBoundaries) {
        int reached = 0;
        for (int pieces = 1; reached < length; ++pieces) {
            const Answer piece = Ask(answers, Query::At, reached, boundary);
            const QByteArray what = Describe(Query::At, reached, boundary, piece);
            QVERIFY2(piece.Start <= reached && reached < piece.End, what);
            QVERIFY2(pieces <= length, what);
            reached = piece.End;
        }
        QCOMPARE(reached, length);
        for (int offset = -3; offset <= length + 2; ++offset) {
            for (Query query : {Query::At, Query::Before, Query::After}) {
                const Answer answer = Ask(answers, query, offset, boundary);
                const QByteArray what = Describe(query, offset, boundary, answer);
                if (offset < -1 || offset > length) {
                    QVERIFY2(answer == (Answer{QString(), -1, -1}), what);
                    continue;
                }
                QVERIFY2(0 <= answer.Start && answer.Start <= answer.End && answer.End <= length, what);
                QVERIFY2(answer.Text == text.mid(answer.Start, answer.End - answer.Start), what);
            }
        }
    }
    const Answer wordAtEnd = Ask(answers, Query::At, length, QAccessible::WordBoundary);
    QCOMPARE(wordAtEnd, (Answer{QString(), length, length}));
    QCOMPARE(Ask(answers, Query::At, length, QAccessible::LineBoundary), (Answer{text, 0, length}));

    for (int offset = 0; offset <= length; ++offset) {
        int start = -2;
        int end = -2;
        QCOMPARE(answers->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
    }
}

void tst_LineEditAccessible::agreesWithQtWhereQtAnswers_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("address") << QStringLiteral("00000040");
    QTest::newRow("pattern") << QStringLiteral("0F 21 30 0F");
    QTest::newRow("double spaces") << QStringLiteral("0F  21");
    QTest::newRow("sentences") << QStringLiteral("Not found. Try again.");
}

// Qt's own interface has the end of the text wrong: its word at the end never returns, and before
// the end it skips a last piece that is no word ("again" rather than the final "."). It answers
// "nothing there" with -1 where ours gives an empty piece. Everywhere else the two agree.
void tst_LineEditAccessible::agreesWithQtWhereQtAnswers()
{
    QFETCH(QString, text);
    m_qtField->setText(text);
    QLineEdit field(text);
    QAccessibleTextInterface* ours = Ours(&field)->textInterface();
    QAccessibleTextInterface* qts = m_qtInterface->textInterface();
    const int length = static_cast<int>(text.size());

    int compared = 0;
    for (QAccessible::TextBoundaryType boundary : AllBoundaries) {
        for (int offset = 0; offset <= length; ++offset) {
            for (Query query : {Query::At, Query::Before, Query::After}) {
                if (query != Query::After && offset == length)
                    continue;
                const Answer qt = Ask(qts, query, offset, boundary);
                if (qt.Start < 0)
                    continue;
                const Answer answer = Ask(ours, query, offset, boundary);
                QVERIFY2(answer == qt, Describe(query, offset, boundary, answer) + ", Qt: " + Describe(query, offset, boundary, qt));
                ++compared;
            }
        }
    }
    QVERIFY(compared > 2 * length);
}

void tst_LineEditAccessible::edits_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("insertedAsValue");
    const QString unchanged = QStringLiteral("00000040");

    QTest::newRow("replace") << false << 2 << 4 << QStringLiteral("AB") << QStringLiteral("00AB0040") << true;
    QTest::newRow("insert within the limit") << false << 0 << 2 << QStringLiteral("F") << QStringLiteral("F000040")
                                             << true;
    QTest::newRow("delete") << false << 6 << 8 << QString() << QStringLiteral("000000") << true;
    QTest::newRow("offsets clamped") << false << -5 << 99 << QStringLiteral("1") << QStringLiteral("1") << true;
    QTest::newRow("beyond the length limit") << false << 8 << 8 << QStringLiteral("1") << unchanged << true;
    QTest::newRow("too long a value") << false << 0 << 0 << QStringLiteral("123456789") << unchanged << false;
    QTest::newRow("refused by the validator") << false << 0 << 1 << QStringLiteral("G") << unchanged << false;
    QTest::newRow("read-only") << true << 0 << 8 << QStringLiteral("1") << unchanged << false;
}

// A screen reader's edit goes where typing could go, and no further.
void tst_LineEditAccessible::edits()
{
    QFETCH(bool, readOnly);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);
    QFETCH(bool, insertedAsValue);
    QLineEdit field(QStringLiteral("00000040"));
    field.setMaxLength(8);
    field.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), &field));
    field.setReadOnly(readOnly);

    Ours(&field)->editableTextInterface()->replaceText(start, end, inserted);
    QCOMPARE(field.text(), expected);
    Ours(&field)->setText(QAccessible::Value, inserted);
    QCOMPARE(field.text(), insertedAsValue ? inserted : expected);
}

void tst_LineEditAccessible::caretAndSelectionStayInside()
{
    QLineEdit field(QStringLiteral("0F 21"));
    QAccessibleTextInterface* text = Ours(&field)->textInterface();

    text->setCursorPosition(99);
    QCOMPARE(text->cursorPosition(), 5);
    text->setSelection(0, -4, 2);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE((QList<int>{start, end}), (QList<int>{0, 2}));
    QCOMPARE(field.selectedText(), QStringLiteral("0F"));
    text->selection(3, &start, &end);
    QCOMPARE((QList<int>{start, end}), (QList<int>{0, 0}));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->text(-3, 99), QStringLiteral("0F 21"));
    QCOMPARE(text->text(4, 2), QString());
}

// The search dialog's field is all selected while it has the focus and nothing once it lost it; a
// screen reader told so would say "selected" and "Text unselected" ahead of every arrival and
// departure. An editable field's selection is what typing replaces, and is told.
void tst_LineEditAccessible::readOnlySelectionIsTheFocusMarkOnly()
{
    QLineEdit field(QStringLiteral("00 00 00 00"));
    field.selectAll();
    QAccessibleTextInterface* text = Ours(&field)->textInterface();
    int start = -1;
    int end = -1;

    field.setReadOnly(true);
    QCOMPARE(text->selectionCount(), 0);
    text->selection(0, &start, &end);
    QCOMPARE((QList<int>{start, end}), (QList<int>{0, 0}));
    QVERIFY(field.hasSelectedText());

    field.setReadOnly(false);
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE((QList<int>{start, end}), (QList<int>{0, 11}));
}

// Where a screen reader draws its box around a character, and which character a point hits.
void tst_LineEditAccessible::charactersSitSideBySide()
{
    QLineEdit field(QStringLiteral("00000040"));
    field.resize(120, 24);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QAccessibleTextInterface* text = Ours(&field)->textInterface();
    const QRect fieldOnScreen(field.mapToGlobal(QPoint(0, 0)), field.size());

    QRect previous;
    for (int offset = 0; offset < 8; ++offset) {
        const QRect box = text->characterRect(offset);
        QVERIFY2(fieldOnScreen.contains(box), qPrintable(QString::number(offset)));
        QVERIFY(box.width() > 1);
        if (offset > 0)
            QVERIFY(qAbs(box.left() - previous.right() - 1) <= 1);
        QCOMPARE(text->offsetAtPoint(box.center() - QPoint(box.width() / 4, 0)), offset);
        previous = box;
    }
    QCOMPARE(text->characterRect(8), QRect());
    QCOMPARE(text->characterRect(-1), QRect());
    QCOMPARE(text->offsetAtPoint(fieldOnScreen.bottomRight() + QPoint(5, 5)), -1);
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    tst_LineEditAccessible test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LineEditAccessible.moc"

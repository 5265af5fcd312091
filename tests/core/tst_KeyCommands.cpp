// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ColourNumberEntry.h"
#include "KeyCommands.h"

#include <QTest>

Q_DECLARE_METATYPE(SquareStep)

// Which keys step, press and type, where a step leads on a strip and on the grid, and how two
// typed digits make a colour number.
class tst_KeyCommands : public QObject {
    Q_OBJECT
private slots:
    void stepForKey_data();
    void stepForKey();
    void pressAndDigitKeys_data();
    void pressAndDigitKeys();
    void squareAfterStep_data();
    void squareAfterStep();
    void selectionAfterStep_data();
    void selectionAfterStep();
    void colourNumber_data();
    void colourNumber();
    void otherKeysForgetADigit_data();
    void otherKeysForgetADigit();
};

namespace {

constexpr int None = -1;

} // namespace

void tst_KeyCommands::stepForKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("rowKeys");
    QTest::addColumn<int>("step");
    const int previous = int(SquareStep::Previous);
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << false << previous;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << false << int(SquareStep::Next);
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << false << int(SquareStep::RowStart);
    QTest::newRow("End") << int(Qt::Key_End) << 0 << false << int(SquareStep::RowEnd);
    QTest::newRow("keypad Left") << int(Qt::Key_Left) << int(Qt::KeypadModifier) << false << previous;
    QTest::newRow("Up stays the window's") << int(Qt::Key_Up) << 0 << false << None;
    QTest::newRow("Down stays the window's") << int(Qt::Key_Down) << 0 << false << None;
    QTest::newRow("Up where free") << int(Qt::Key_Up) << 0 << true << int(SquareStep::RowUp);
    QTest::newRow("Down where free") << int(Qt::Key_Down) << 0 << true << int(SquareStep::RowDown);
    QTest::newRow("Page Down never") << int(Qt::Key_PageDown) << 0 << true << None;
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << false << None;
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << false << None;
    QTest::newRow("Alt+Home") << int(Qt::Key_Home) << int(Qt::AltModifier) << false << None;
    QTest::newRow("Meta+End") << int(Qt::Key_End) << int(Qt::MetaModifier) << false << None;
    QTest::newRow("Shift+Up where free") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << true << None;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << true << None;
}

void tst_KeyCommands::stepForKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, rowKeys);
    QFETCH(int, step);
    const auto found = StepForKey(key, Qt::KeyboardModifiers(modifiers), rowKeys);
    QCOMPARE(found ? int(*found) : None, step);
}

void tst_KeyCommands::pressAndDigitKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("press");
    QTest::addColumn<int>("digit");
    QTest::newRow("Return") << int(Qt::Key_Return) << "\r" << 0 << true << None;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << int(Qt::KeypadModifier) << true << None;
    QTest::newRow("Space") << int(Qt::Key_Space) << " " << 0 << true << None;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << "\r" << int(Qt::ControlModifier) << false << None;
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << " " << int(Qt::ShiftModifier) << false << None;
    QTest::newRow("0") << int(Qt::Key_0) << "0" << 0 << false << 0;
    QTest::newRow("9") << int(Qt::Key_9) << "9" << 0 << false << 9;
    QTest::newRow("a") << int(Qt::Key_A) << "a" << 0 << false << 10;
    QTest::newRow("Shift+F") << int(Qt::Key_F) << "F" << int(Qt::ShiftModifier) << false << 15;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << "7" << int(Qt::KeypadModifier) << false << 7;
    QTest::newRow("g is no digit") << int(Qt::Key_G) << "g" << 0 << false << None;
    QTest::newRow("Ctrl+F is a command") << int(Qt::Key_F) << "\x06" << int(Qt::ControlModifier) << false << None;
    QTest::newRow("Alt+1") << int(Qt::Key_1) << "1" << int(Qt::AltModifier) << false << None;
    QTest::newRow("full-width digit") << int(Qt::Key_unknown) << QString(QChar(0xFF11)) << 0 << false << None;
    QTest::newRow("no text") << int(Qt::Key_F3) << "" << 0 << false << None;
}

void tst_KeyCommands::pressAndDigitKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(bool, press);
    QFETCH(int, digit);
    QCOMPARE(IsPressKey(key, Qt::KeyboardModifiers(modifiers)), press);
    const auto typed = HexDigitTyped(text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(typed ? int(*typed) : None, digit);
}

void tst_KeyCommands::squareAfterStep_data()
{
    QTest::addColumn<int>("square");
    QTest::addColumn<SquareStep>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<int>("next");
    QTest::newRow("next crosses into the next row") << 0x0F << SquareStep::Next << 64 << 16 << 0x10;
    QTest::newRow("previous crosses back") << 0x10 << SquareStep::Previous << 64 << 16 << 0x0F;
    QTest::newRow("no square before the first") << 0 << SquareStep::Previous << 64 << 16 << None;
    QTest::newRow("no square after the last") << 0x3F << SquareStep::Next << 64 << 16 << None;
    QTest::newRow("row start") << 0x2A << SquareStep::RowStart << 64 << 16 << 0x20;
    QTest::newRow("row end") << 0x2A << SquareStep::RowEnd << 64 << 16 << 0x2F;
    QTest::newRow("row up") << 0x2A << SquareStep::RowUp << 64 << 16 << 0x1A;
    QTest::newRow("row down") << 0x2A << SquareStep::RowDown << 64 << 16 << 0x3A;
    QTest::newRow("no row above the first") << 0x05 << SquareStep::RowUp << 64 << 16 << None;
    QTest::newRow("no row below the last") << 0x35 << SquareStep::RowDown << 64 << 16 << None;
    QTest::newRow("pattern: next slot") << 1 << SquareStep::Next << 4 << 4 << 2;
    QTest::newRow("pattern: end") << 1 << SquareStep::RowEnd << 4 << 4 << 3;
    QTest::newRow("pattern: one row only") << 1 << SquareStep::RowDown << 4 << 4 << None;
    QTest::newRow("short last row ends at the last square") << 0x21 << SquareStep::RowEnd << 0x25 << 16 << 0x24;
    QTest::newRow("square out of range") << 64 << SquareStep::Previous << 64 << 16 << None;
    QTest::newRow("negative square") << -1 << SquareStep::Next << 64 << 16 << None;
    QTest::newRow("no squares") << 0 << SquareStep::Next << 0 << 16 << None;
}

void tst_KeyCommands::squareAfterStep()
{
    QFETCH(int, square);
    QFETCH(SquareStep, step);
    QFETCH(int, count);
    QFETCH(int, perRow);
    QFETCH(int, next);
    QCOMPARE(SquareAfterStep(square, step, count, perRow).value_or(None), next);
}

void tst_KeyCommands::selectionAfterStep_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<SquareStep>("step");
    QTest::addColumn<int>("next");
    QTest::newRow("next byte") << 0 << 0x300 << 0x21 << SquareStep::Next << 0x22;
    QTest::newRow("next byte in the next row") << 0 << 0x300 << 0x2F << SquareStep::Next << 0x30;
    QTest::newRow("next byte off the page") << 0 << 0x300 << 0xFF << SquareStep::Next << 0x100;
    QTest::newRow("previous byte") << 0x100 << 0x300 << 0x100 << SquareStep::Previous << 0xFF;
    QTest::newRow("nothing before the first byte") << 0 << 0x300 << 0 << SquareStep::Previous << None;
    QTest::newRow("nothing after the last byte") << 0x200 << 0x300 << 0x2FF << SquareStep::Next << None;
    QTest::newRow("home") << 0 << 0x300 << 0x2A << SquareStep::RowStart << 0x20;
    QTest::newRow("end") << 0 << 0x300 << 0x2A << SquareStep::RowEnd << 0x2F;
    // 277 bytes: the last page starts at 0x15, so its rows run 0x15..0x24, 0x25..0x34 and so on.
    QTest::newRow("home in a row the end of the file shifted") << 0x15 << 0x115 << 0x30 << SquareStep::RowStart
                                                               << 0x25;
    QTest::newRow("end in a row the end of the file shifted") << 0x15 << 0x115 << 0x30 << SquareStep::RowEnd << 0x34;
    QTest::newRow("end of the last row is the last byte") << 0 << 0x25 << 0x21 << SquareStep::RowEnd << 0x24;
    QTest::newRow("home off the page uses the same rows") << 0x100 << 0x300 << 0x2A << SquareStep::RowStart << 0x20;
    QTest::newRow("home on the first row of a shifted page") << 0x15 << 0x115 << 0x17 << SquareStep::RowStart
                                                             << 0x15;
    QTest::newRow("Up is no step on the grid") << 0 << 0x300 << 0x2A << SquareStep::RowUp << None;
    QTest::newRow("empty file") << 0 << 0 << 0 << SquareStep::Next << None;
    QTest::newRow("cursor outside the data") << 0 << 0x10 << 0x20 << SquareStep::Previous << None;
    QTest::newRow("largest file, last byte") << 0x7FFFFF00 - 1 << 0x7FFFFFFF << 0x7FFFFFFE << SquareStep::Next
                                             << None;
    QTest::newRow("largest file, end of the last row") << 0x7FFFFEFF << 0x7FFFFFFF << 0x7FFFFFF5
                                                       << SquareStep::RowEnd << 0x7FFFFFFE;
}

void tst_KeyCommands::selectionAfterStep()
{
    QFETCH(int, view);
    QFETCH(int, size);
    QFETCH(int, cursor);
    QFETCH(SquareStep, step);
    QFETCH(int, next);
    QCOMPARE(CursorAfterStep(view, size, cursor, step).value_or(None), next);
}

// Digits typed in order, one outcome each ("w" waiting, "c" complete, "r" refused), and the colour
// the last complete pair made.
void tst_KeyCommands::colourNumber_data()
{
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<QString>("outcomes");
    QTest::addColumn<int>("colour");
    QTest::newRow("00") << QList<int>{0, 0} << "wc" << 0x00;
    QTest::newRow("2A") << QList<int>{2, 10} << "wc" << 0x2A;
    QTest::newRow("3F, the last colour") << QList<int>{3, 15} << "wc" << 0x3F;
    QTest::newRow("40 is refused") << QList<int>{4, 0} << "wr" << None;
    QTest::newRow("FF is refused") << QList<int>{15, 15} << "wr" << None;
    QTest::newRow("a refused pair leaves nothing waiting") << QList<int>{4, 0, 1, 2} << "wrwc" << 0x12;
    QTest::newRow("pairs one after another") << QList<int>{1, 2, 3, 4} << "wcwc" << 0x34;
}

void tst_KeyCommands::colourNumber()
{
    QFETCH(QList<int>, digits);
    QFETCH(QString, outcomes);
    QFETCH(int, colour);
    ColourNumberEntry entry;
    QString seen;
    int last = None;
    for (const int digit : digits) {
        switch (entry.Type(static_cast<uint8_t>(digit))) {
        case ColourNumberEntry::Outcome::Waiting:
            seen += QLatin1Char('w');
            break;
        case ColourNumberEntry::Outcome::Complete:
            seen += QLatin1Char('c');
            last = entry.Value();
            break;
        case ColourNumberEntry::Outcome::Refused:
            seen += QLatin1Char('r');
            break;
        case ColourNumberEntry::Outcome::NoDigit:
            seen += QLatin1Char('n');
            break;
        }
        QCOMPARE(entry.Waiting(), seen.endsWith(QLatin1Char('w')));
    }
    QCOMPARE(seen, outcomes);
    QCOMPARE(last, colour);

    entry.Type(10);
    QCOMPARE(entry.WaitingText(), QStringLiteral("A, waiting for the second digit"));
    entry.Cancel();
    QVERIFY(!entry.Waiting());
    QCOMPARE(entry.Type(1), ColourNumberEntry::Outcome::Waiting);
}

// Keys in order: "d" a digit pressed, "k" another key pressed, "m" a lone modifier pressed, "o"
// a key the window takes as a command (only its shortcut override reaches the entry). Whether a
// first digit is still waiting at the end.
void tst_KeyCommands::otherKeysForgetADigit_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("waiting");
    QTest::newRow("a digit waits") << "d" << true;
    QTest::newRow("its own shortcut override keeps it") << "od" << true;
    QTest::newRow("a modifier before the second digit keeps it") << "dm" << true;
    QTest::newRow("another key forgets it") << "dk" << false;
    QTest::newRow("a window command forgets it") << "do" << false;
    QTest::newRow("the pair after a forgotten digit starts afresh") << "dkd" << true;
}

void tst_KeyCommands::otherKeysForgetADigit()
{
    QFETCH(QString, keys);
    QFETCH(bool, waiting);
    ColourNumberEntry entry;
    for (const QChar step : keys) {
        switch (step.toLatin1()) {
        case 'd':
            entry.Notice(Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
            QVERIFY(entry.Key(Qt::Key_1, Qt::NoModifier, QStringLiteral("1")) != ColourNumberEntry::Outcome::NoDigit);
            break;
        case 'k':
            entry.Notice(Qt::Key_Right, Qt::NoModifier, QString());
            QCOMPARE(entry.Key(Qt::Key_Right, Qt::NoModifier, QString()), ColourNumberEntry::Outcome::NoDigit);
            break;
        case 'm':
            entry.Notice(Qt::Key_Shift, Qt::ShiftModifier, QString());
            QCOMPARE(entry.Key(Qt::Key_Shift, Qt::ShiftModifier, QString()), ColourNumberEntry::Outcome::NoDigit);
            break;
        case 'o':
            entry.Notice(Qt::Key_PageDown, Qt::NoModifier, QString());
            break;
        default:
            QFAIL("unknown step");
        }
    }
    QCOMPARE(entry.Waiting(), waiting);
}

QTEST_GUILESS_MAIN(tst_KeyCommands)
#include "tst_KeyCommands.moc"

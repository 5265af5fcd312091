// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "CommandNotes.h"

#include <QTest>

// Checks the notes given when a jump or a search ends somewhere other than asked for or passes an
// end of the data. JumpNote and FindNote return a note or nothing, and their tables run them over
// the addresses where that answer changes. WithNote then joins such a note to the text for a
// screen reader, which keeps the whole message, the byte's part and the rest apart.
class tst_CommandNotes : public QObject {
    Q_OBJECT
private slots:
    void jumpNote_data();
    void jumpNote();
    void findNote_data();
    void findNote();
    void noteGoesBeforeWhatChanged();
};

void tst_CommandNotes::jumpNote_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("note");
    QTest::newRow("inside") << 0x40 << 0x1000 << "";
    QTest::newRow("the last byte itself") << 0xFFF << 0x1000 << "";
    // Addresses run from 0 to size - 1, so a request equal to the size is already beyond: 0x1000
    // of 0x1000 bytes ends on 0xFFF.
    QTest::newRow("one beyond") << 0x1000 << 0x1000 << "Beyond the end, so the last byte";
    QTest::newRow("far beyond") << 0x7FFFFFFF << 0x10 << "Beyond the end, so the last byte";
    QTest::newRow("empty file: nothing to select") << 0x10 << 0 << "";
}

void tst_CommandNotes::jumpNote()
{
    QFETCH(int, requested);
    QFETCH(int, size);
    QFETCH(QString, note);
    // No note and an empty note compare equal here, so the rows write "" for both.
    QCOMPARE(JumpNote(requested, size).value_or(QString()), note);
}

// Where the scan starts beside the cursor, and whether it passed an end before the match was whole.
void tst_CommandNotes::findNote_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("match");
    QTest::addColumn<QString>("note");
    const QString start = QStringLiteral("Wrapped round to the start");
    const QString end = QStringLiteral("Wrapped round to the end");
    QTest::newRow("next, further on") << true << 0x10 << 0x20 << "";
    QTest::newRow("next, right after the cursor") << true << 0x10 << 0x11 << "";
    // The rows think of a match four bytes long: 0xFC to 0xFF still fits before the end, while one
    // at 0xFE runs on to 0x01.
    QTest::newRow("next, ending on the last byte") << true << 0x10 << 0xFC << "";
    QTest::newRow("next, across the end") << true << 0x10 << 0xFE << start;
    QTest::newRow("next, before the cursor") << true << 0x10 << 0x04 << start;
    QTest::newRow("next, ending on the cursor") << true << 0x10 << 0x0D << start;
    QTest::newRow("previous, further back") << false << 0x80 << 0x20 << "";
    QTest::newRow("previous, from the first byte") << false << 0x80 << 0x00 << "";
    QTest::newRow("previous, after the cursor") << false << 0x80 << 0x90 << end;
    // A backward search starts before the cursor, so it meets the match at the cursor itself only
    // after a whole lap.
    QTest::newRow("previous, only the match under the cursor") << false << 0x80 << 0x80 << end;
    QTest::newRow("previous, across the start") << false << 0x80 << 0xFE << end;
}

void tst_CommandNotes::findNote()
{
    QFETCH(bool, forward);
    QFETCH(int, cursor);
    QFETCH(int, match);
    QFETCH(QString, note);
    QCOMPARE(FindNote(forward, 0x100, cursor, match).value_or(QString()), note);
}

// A screen reader that has just read the selected byte from the grid still hears the note.
void tst_CommandNotes::noteGoesBeforeWhatChanged()
{
    const QString byte = QStringLiteral("000FFF: 2A, light green");
    // With nothing besides the byte, the rest becomes the note alone, without a trailing comma.
    const ScreenReaderText selected = WithNote(QStringLiteral("Beyond the end"), {byte, byte, {}});
    QCOMPARE(selected.Whole, QStringLiteral("Beyond the end, 000FFF: 2A, light green"));
    QCOMPARE(selected.Where, byte);
    QCOMPARE(selected.Rest, QStringLiteral("Beyond the end"));

    const ScreenReaderText shown = WithNote(QStringLiteral("Wrapped round to the start"),
                                            {QStringLiteral("Showing 000000, selected ") + byte, byte,
                                             QStringLiteral("Showing 000000")});
    QCOMPARE(shown.Whole, QStringLiteral("Wrapped round to the start, Showing 000000, selected ") + byte);
    QCOMPARE(shown.Rest, QStringLiteral("Wrapped round to the start, Showing 000000"));
}

QTEST_GUILESS_MAIN(tst_CommandNotes)
#include "tst_CommandNotes.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"
#include "ScreenReader.h"
#include "WindowInput.h"

#include <QAction>
#include <QApplication>

// What the window tells a screen reader of a command whose outcome a sighted user sees without
// words: a save that worked, where Save goes after a Save As, a command that did less than asked or
// nothing. Offscreen there is no screen reader, so a voice of the test's own hears it; the
// end-to-end tests hear Orca say it.
class tst_SpokenOutcomes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every data row and cleanup after it, so each row gets a window and
    // a folder of its own.
    void init();
    void cleanup();
    void commandsSayTheirOutcome_data();
    void commandsSayTheirOutcome();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

// Both ways of speaking append to one list in call order. Text meant for when the window is active
// is thus recorded at once, and a row need not wait for activation.
class RecordingVoice final : public ScreenReader {
public:
    using ScreenReader::Say;
    using ScreenReader::SayOnceActive;
    void Say(QWidget&, const ScreenReaderText& text) override { Said << text.Whole; }
    void SayOnceActive(QWidget&, const ScreenReaderText& text) override { Said << text.Whole; }

    QStringList Said;
};

// A function-local static outlives every fixture, so the voice handed to ScreenReader::Install
// stays valid while windows are created and destroyed.
RecordingVoice& Voice()
{
    static RecordingVoice voice;
    return voice;
}

} // namespace

void tst_SpokenOutcomes::init()
{
    m_fixture = std::make_unique<FormFixture>();
    // The voice is shared by all rows: without this, a row that says nothing would be judged by
    // the sentence of the row before.
    Voice().Said.clear();
    ScreenReader::Install(Voice());
}

void tst_SpokenOutcomes::cleanup()
{
    m_fixture.reset();
}

void tst_SpokenOutcomes::commandsSayTheirOutcome_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("lastSaid");
    // game.nes, 0x300 bytes, each the low six bits of its address; a missing folder fails a save.
    QTest::newRow("save") << "colour 2A,save" << "Saved game.nes";
    QTest::newRow("save as") << "colour 2A,save as copy.nes" << "Saved as copy.nes";
    QTest::newRow("save after save as goes to the new file") << "save as copy.nes,colour 2A,save"
                                                             << "Saved copy.nes";
    // The save fails because nothing creates the folder "missing". The last sentence must still
    // name the new file, without its folder.
    QTest::newRow("failed save as still moves where Save goes")
        << "colour 2A,save as missing/copy.nes" << "Save now goes to copy.nes";
    // The address is hexadecimal and far past the last one, 0x2FF, whose byte is 0x2FF % 0x40 =
    // 0x3F. The colour is black because no palette file is written.
    QTest::newRow("jump beyond the end") << "jump 100000" << "Beyond the end, so the last byte, 0002FF: 3F, black";
    QTest::newRow("left at the first byte") << "left" << "Already at the first byte";
    QTest::newRow("page up at the start") << "page up" << "Already showing the start";
    // Address 21 holds the byte 21, so typing 21 asks for the colour already there.
    QTest::newRow("digits of the colour held") << "click 21,type 21" << "Already 21, black";
    QTest::newRow("Enter on the strip at the colour held") << "click 21,tab,enter" << "Already 21, black";
    QTest::newRow("digits on the strip of the colour held") << "click 21,tab,type 21" << "Already 21, black";
}

void tst_SpokenOutcomes::commandsSayTheirOutcome()
{
    QFETCH(QString, steps);
    QFETCH(QString, lastSaid);
    QByteArray bytes(0x300, '\0');
    for (int address = 0; address < bytes.size(); ++address)
        bytes[address] = static_cast<char>(address % 0x40);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), bytes)});
    // The key steps go to whichever widget has the focus, so the rows rely on starting from the
    // grid.
    QVERIFY(form.ImageRom->hasFocus());

    for (const QString& step : steps.split(QLatin1Char(','))) {
        // Prefixes end in a space, which keeps "save" and "save as copy.nes" apart; mid() then
        // skips the prefix, so "colour 2A" clicks square 0x2A of the strip.
        if (step.startsWith(QLatin1String("colour ")))
            ClickSquare(form.ImagePal, step.mid(7).toInt(nullptr, 16));
        else if (step.startsWith(QLatin1String("click ")))
            ClickSquare(form.ImageRom, step.mid(6).toInt(nullptr, 16));
        else if (step == QLatin1String("save"))
            form.ActFileSave->trigger();
        else if (step.startsWith(QLatin1String("save as "))) {
            // The answer has to be waiting before the trigger, which asks for the file name.
            m_fixture->Desktop.Answers = {m_fixture->Path(step.mid(8))};
            form.ActFileSaveAs->trigger();
        } else if (step.startsWith(QLatin1String("jump "))) {
            AnswerJump(step.mid(5));
            form.ActJump->trigger();
        } else if (step == QLatin1String("left"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        else if (step == QLatin1String("page up"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        else if (step == QLatin1String("tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (step == QLatin1String("enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (step.startsWith(QLatin1String("type ")))
            QTest::keyClicks(QApplication::focusWidget(), step.mid(5));
        else
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
    }
    // Must come before constLast(), which needs a non-empty list; a failed check leaves the
    // function here.
    QVERIFY2(!Voice().Said.isEmpty(), "nothing was said");
    // Only the final sentence counts, as earlier steps may speak too: the first save in "save as
    // copy.nes,colour 2A,save" does.
    QCOMPARE(Voice().Said.constLast(), lastSaid);
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_SpokenOutcomes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SpokenOutcomes.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"
#include "ImageWidget.h"
#include "KeyTokens.h"
#include "RowScrollBar.h"
#include "StatusPanel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>

// Every job of the main window by keyboard alone: the grid's keys select and store colours, the
// strip is reached by Tab and stores the focused colour, and the address keys and the modified
// forms of all of them do what they did before.
class tst_Keyboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gridKeys_data();
    void gridKeys();
    void pressAfterAKeyAgreesEverywhere();
    void stripKeys_data();
    void stripKeys();
    void focusRingShowsOnlyForTheKeyboard();
    void focusRingComesBackWithTheWindow();
    void keysWithoutAFile();
    void stripFocusKeepsItsMarking();
    void gridFocusShowsWhileTheSelectionIsAway();
    void ringOnlyForTheGridsOwnKeys_data();
    void ringOnlyForTheGridsOwnKeys();
    void clickOnTheStripHidesItsRing();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

constexpr int FileSize = 0x300;

void ClickCell(TForm1& form, int cell)
{
    const QPoint at(cell % 16 * 16 + 8, cell / 16 * 16 + 8);
    QTest::mousePress(form.ImageRom, Qt::LeftButton, {}, at);
    QTest::mouseRelease(form.ImageRom, Qt::LeftButton, {}, at);
}

// The bytes that differ from the ramp, as "address=value" pairs.
QString ChangedBytes(const EditorState& state)
{
    QStringList changed;
    const QByteArray original = ColourRamp(FileSize);
    for (int i = 0; i < state.DataSize; ++i) {
        if (state.ByteAt(i) != static_cast<uint8_t>(original[i]))
            changed << QString::asprintf("%X=%02X", i, state.ByteAt(i));
    }
    return changed.join(QLatin1Char(','));
}

} // namespace

void tst_Keyboard::init()
{
    m_fixture = std::make_unique<FormFixture>();
}

void tst_Keyboard::cleanup()
{
    m_fixture.reset();
}

// From the cell clicked first, the keys typed on the grid: where the selection and the view end
// up, which bytes changed and what the status bar says. The rules of each key, its modified forms
// and the colour numbers are the core's (tst_KeyCommands); here one row shows each of them wired.
void tst_Keyboard::gridKeys_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("status");
    QTest::newRow("Right") << 0x21 << "Right" << 0x22 << 0 << "" << "000022 : palette 22";
    QTest::newRow("Left") << 0x20 << "Left" << 0x1F << 0 << "" << "00001F : palette 1F";
    QTest::newRow("Right off the page: the view follows") << 0xFF << "Right" << 0x100 << 0x100 << ""
                                                          << "000100 : palette 00";
    QTest::newRow("Left off the page: the view follows") << 0x10 << "Down Left" << 0x0F << 0 << ""
                                                         << "00000F : palette 0F";
    QTest::newRow("Home") << 0x2A << "Home" << 0x20 << 0 << "" << "000020 : palette 20";
    QTest::newRow("End") << 0x2A << "End" << 0x2F << 0 << "" << "00002F : palette 2F";
    QTest::newRow("a key brings back a selection scrolled away") << 0x21 << "PgDn Right" << 0x22 << 0x20 << ""
                                                                 << "000022 : palette 22";
    QTest::newRow("two digits store a colour") << 0x21 << "2 a" << 0x21 << 0 << "21=2A" << "000021 : palette 2A";
    QTest::newRow("40 is refused") << 0x21 << "4 0" << 0x21 << 0 << "" << "000021 : palette 21";
    QTest::newRow("another key forgets a lone digit") << 0x21 << "3 Right f" << 0x22 << 0 << ""
                                                      << "000022 : palette 22";
    QTest::newRow("Page Down forgets a lone digit") << 0x21 << "1 PgDn 5" << 0x21 << 0x100 << ""
                                                    << "000021 : palette 21";
    QTest::newRow("Up forgets a lone digit") << 0x21 << "PgDn 1 Up 5" << 0x21 << 0xF0 << ""
                                             << "000021 : palette 21";
    QTest::newRow("a colour for a byte scrolled away") << 0x21 << "PgDn 0 5" << 0x21 << 0x100 << "21=05"
                                                       << "000021 : palette 05";
    QTest::newRow("Shift+Left does nothing") << 0x21 << "Shift+Left" << 0x21 << 0 << "" << "000021 : palette 21";
    QTest::newRow("Ctrl+digits store nothing") << 0x21 << "Ctrl+1 Ctrl+2" << 0x21 << 0 << ""
                                               << "000021 : palette 21";
    QTest::newRow("Page Down moves the view only") << 0x21 << "PgDn" << 0x21 << 0x100 << ""
                                                   << "000021 : palette 21";
    QTest::newRow("Up") << 0x21 << "PgDn Up" << 0x21 << 0xF0 << "" << "000021 : palette 21";
    QTest::newRow("Ctrl+Page Down does nothing") << 0x21 << "Ctrl+PgDn" << 0x21 << 0 << "" << "000021 : palette 21";
}

void tst_Keyboard::gridKeys()
{
    QFETCH(int, clicked);
    QFETCH(QString, keys);
    QFETCH(int, cursor);
    QFETCH(int, view);
    QFETCH(QString, changed);
    QFETCH(QString, status);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(FileSize))});
    ClickCell(form, clicked);
    QVERIFY(form.ImageRom->hasFocus());

    TypeKeys(&form, keys);
    QCOMPARE(form.State().CursorAddress, cursor);
    QCOMPARE(form.View().ViewAddress, view);
    QCOMPARE(ChangedBytes(form.State()), changed);
    QCOMPARE(form.StatusPanel0->text(), status);
}

// A byte chosen by key is chosen as by the mouse: a press on the byte left behind selects it again,
// and the frame, the status bar, the strip and the next colour all agree on it.
void tst_Keyboard::pressAfterAKeyAgreesEverywhere()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(FileSize))});
    ClickCell(form, 0x21);
    const QImage grid = form.ImageRom->Canvas().copy();
    const QImage strip = form.ImagePal->Canvas().copy();
    TypeKeys(&form, QStringLiteral("Right"));
    ClickCell(form, 0x21);

    QCOMPARE(form.State().CursorAddress, 0x21);
    QCOMPARE(form.StatusPanel0->text(), QStringLiteral("000021 : palette 21"));
    QCOMPARE(form.ImageRom->Canvas(), grid);
    QCOMPARE(form.ImagePal->Canvas(), strip);
    QTest::mouseClick(form.ImagePal, Qt::LeftButton, {}, QPoint(5 * 16 + 8, 8));
    QCOMPARE(ChangedBytes(form.State()), QStringLiteral("21=05"));
}

// Tab from the grid to the strip, then the keys typed there. The strip's keyboard focus starts on
// the selected byte's colour.
void tst_Keyboard::stripKeys_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<int>("view");
    QTest::newRow("Enter stores the focused colour") << 0x21 << "Tab Right Return" << "21=22" << 0;
    QTest::newRow("Space too") << 0x21 << "Tab Right Right Space" << "21=23" << 0;
    QTest::newRow("Right runs on into the next row") << 0x2F << "Tab Right Return" << "2F=30" << 0;
    QTest::newRow("Home and End keep to the row") << 0x21 << "Tab End Return" << "21=2F" << 0;
    QTest::newRow("digits store the colour they name") << 0x21 << "Tab 0 f" << "21=0F" << 0;
    QTest::newRow("refused digits store nothing") << 0x21 << "Tab 5 0 Return" << "" << 0;
    QTest::newRow("Page Down forgets a lone digit") << 0x21 << "Tab 1 PgDn 5" << "" << 0x100;
    QTest::newRow("Up stays the view command") << 0x21 << "PgDn Tab Up" << "" << 0xF0;
    QTest::newRow("Page Down stays the view command") << 0x21 << "Tab PgDn Left Return" << "21=20" << 0x100;
    QTest::newRow("Shift+Right does nothing") << 0x21 << "Tab Shift+Right Return" << "" << 0;
    QTest::newRow("Tab goes back to the grid") << 0x21 << "Tab Tab Right 0 1" << "22=01" << 0;
    QTest::newRow("Shift+Tab reaches the strip too") << 0x21 << "Backtab Right Return" << "21=22" << 0;
}

void tst_Keyboard::stripKeys()
{
    QFETCH(int, clicked);
    QFETCH(QString, keys);
    QFETCH(QString, changed);
    QFETCH(int, view);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(FileSize))});
    ClickCell(form, clicked);

    TypeKeys(&form, keys);
    QCOMPARE(ChangedBytes(form.State()), changed);
    QCOMPARE(form.View().ViewAddress, view);
}

// Without Tab the strip never takes the focus, so a mouse user sees exactly what they saw; with it
// a dotted ring marks the focused colour, inside its square, and goes again with the focus.
void tst_Keyboard::focusRingShowsOnlyForTheKeyboard()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(FileSize))});
    ClickCell(form, 0x21);
    QTest::mousePress(form.ImagePal, Qt::LeftButton, {}, QPoint(5 * 16 + 8, 2 * 16 + 8));
    QTest::mouseRelease(form.ImagePal, Qt::LeftButton, {}, QPoint(5 * 16 + 8, 2 * 16 + 8));
    QVERIFY(form.ImageRom->hasFocus());
    const QImage byMouse = form.ImagePal->Shown().copy();

    TypeKeys(&form, QStringLiteral("Tab Right"));
    QVERIFY(form.ImagePal->hasFocus());
    const QImage byKeys = form.ImagePal->Shown().copy();
    const QRect focused(6 * 16, 2 * 16, 16, 16);
    for (int y = 0; y < byKeys.height(); ++y) {
        for (int x = 0; x < byKeys.width(); ++x) {
            const bool onRing = focused.adjusted(1, 1, -1, -1).contains(x, y)
                && !focused.adjusted(2, 2, -2, -2).contains(x, y);
            if (!onRing) {
                QVERIFY2(byKeys.pixel(x, y) == byMouse.pixel(x, y), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                continue;
            }
            const QRgb dot = (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            QCOMPARE(byKeys.pixel(x, y) | 0xFF000000, dot);
        }
    }
    // The selected colour keeps its white frame and label beside the ring.
    QCOMPARE(byKeys.pixel(5 * 16, 2 * 16) | 0xFF000000, qRgb(255, 255, 255));

    TypeKeys(&form, QStringLiteral("Tab"));
    QVERIFY(form.ImageRom->hasFocus());
    QCOMPARE(form.ImagePal->Shown(), byMouse);
}

// Another window taking the focus hides the ring with the focus; coming back shows it again, where
// it was. A click on the grid moves the focus on for good.
void tst_Keyboard::focusRingComesBackWithTheWindow()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(FileSize))});
    ClickCell(form, 0x21);
    const QImage plain = form.ImagePal->Shown().copy();
    TypeKeys(&form, QStringLiteral("Tab Right Right"));
    const QImage ringed = form.ImagePal->Shown().copy();
    QVERIFY(ringed != plain);

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE(form.ImagePal->Shown(), plain);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(form.ImagePal->Shown(), ringed);

    ClickCell(form, 0x22);
    QVERIFY(form.ImageRom->hasFocus());
    TypeKeys(&form, QStringLiteral("Tab"));
    QVERIFY(form.ImagePal->hasFocus());
    TypeKeys(&form, QStringLiteral("Return"));
    QCOMPARE(form.State().ByteAt(0x22), 0x22);
    QCOMPARE(ChangedBytes(form.State()), QString());
}

void tst_Keyboard::keysWithoutAFile()
{
    TForm1& form = m_fixture->Start();
    const QImage grid = form.ImageRom->Canvas().copy();
    TypeKeys(&form, QStringLiteral("Right End 1 2 Tab Right Return 3 0 Tab"));
    QVERIFY(!form.State().HasData());
    QCOMPARE(form.State().CursorAddress, 0);
    QCOMPARE(form.ImageRom->Canvas(), grid);
}

// The strip marks the colour of the byte the mouse or a colour pick chose last; an open (like a
// jump or a find) leaves that marking, and the keyboard focus arriving, leaving or coming back
// with the window only draws its ring over it.
void tst_Keyboard::stripFocusKeepsItsMarking()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(FileSize))});
    ClickCell(form, 0x12);
    const QImage marking = form.ImagePal->Canvas().copy();
    QVERIFY(form.OpenRom(QFile::encodeName(m_fixture->Write(QStringLiteral("other.nes"), QByteArray(0x300, '\x05')))));
    QCOMPARE(form.StatusPanel0->text(), QStringLiteral("000012 : palette 05"));

    TypeKeys(&form, QStringLiteral("Tab"));
    QVERIFY(form.ImagePal->hasFocus());
    QVERIFY(form.ImagePal->KeyboardFocus().has_value());
    QCOMPARE(form.ImagePal->Canvas(), marking);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.ImagePal->Canvas(), marking);
    TypeKeys(&form, QStringLiteral("Tab"));
    QVERIFY(!form.ImagePal->KeyboardFocus().has_value());
    QCOMPARE(form.ImagePal->Shown(), marking);
}

// With the selected byte on the page its frame shows where the keys act; scrolled away, a ring
// along the grid's edge does, for a keyboard user only.
void tst_Keyboard::gridFocusShowsWhileTheSelectionIsAway()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(FileSize))});
    ClickCell(form, 0x21);
    QTest::mouseClick(form.ScrollBarRom, Qt::LeftButton, {}, QPoint(8, form.ScrollBarRom->height() - 24));
    QCOMPARE(form.View().ViewAddress, 0x100);
    QVERIFY(form.ImageRom->hasFocus());
    QCOMPARE(form.ImageRom->Shown(), form.ImageRom->Canvas());

    TypeKeys(&form, QStringLiteral("PgUp"));
    QVERIFY(!form.ImageRom->KeyboardFocus().has_value());
    TypeKeys(&form, QStringLiteral("PgDn"));
    QVERIFY(!form.ImageRom->KeyboardFocus().has_value());
    QCOMPARE(form.ImageRom->Shown(), form.ImageRom->Canvas());

    // Tab there and back is the keyboard's, and shows the focus.
    TypeKeys(&form, QStringLiteral("Tab Backtab"));
    QVERIFY(form.ImageRom->hasFocus());
    QCOMPARE(form.ImageRom->KeyboardFocus(), std::optional(form.ImageRom->rect()));
    const QImage shown = form.ImageRom->Shown();
    QCOMPARE(shown.pixel(0, 0) | 0xFF000000, qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(1, 0) | 0xFF000000, qRgb(255, 255, 255));
    QCOMPARE(shown.pixel(255, 0) | 0xFF000000, qRgb(255, 255, 255));
    QCOMPARE(shown.copy(1, 1, 254, 254), form.ImageRom->Canvas().copy(1, 1, 254, 254));

    TypeKeys(&form, QStringLiteral("Tab"));
    QVERIFY(!form.ImageRom->KeyboardFocus().has_value());
    TypeKeys(&form, QStringLiteral("Backtab"));
    QVERIFY(form.ImageRom->KeyboardFocus().has_value());
    TypeKeys(&form, QStringLiteral("Right"));
    QVERIFY(!form.ImageRom->KeyboardFocus().has_value());

    // A first digit waiting for its second rings the selected byte, 0x22 in the top row since Right
    // brought the view to it, until another key.
    TypeKeys(&form, QStringLiteral("1"));
    QCOMPARE(form.ImageRom->KeyboardFocus(), std::optional(QRect(2 * 16 + 1, 1, 14, 14)));
    TypeKeys(&form, QStringLiteral("Esc"));
    QVERIFY(!form.ImageRom->KeyboardFocus().has_value());
}

// The ring along the grid's edge after keys typed on the grid, with or without a file, and with the
// file's byte 0x21 chosen by the mouse on the first page. The window's commands and the modified
// keys never show it, the grid's own keys (Left, Right, Home, End, a digit, Tab) do, and a mouse
// press hides it again; once shown, the commands do not hide it.
void tst_Keyboard::ringOnlyForTheGridsOwnKeys_data()
{
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("ring");
    for (const char* key : {"Up", "Down", "PgUp", "PgDn", "F3", "Shift+F3", "Ctrl+J", "Ctrl+F", "Ctrl+S", "F1", "Esc",
                            "g", "Shift+Right", "Ctrl+PgDn"})
        QTest::addRow("%s before a file", key) << false << key << false;
    QTest::newRow("Right before a file") << false << "Right" << true;
    QTest::newRow("a digit before a file") << false << "7" << true;
    QTest::newRow("Tab and back before a file") << false << "Tab Backtab" << true;
    QTest::newRow("Page Down keeps it before a file") << false << "End PgDn Down" << true;
    QTest::newRow("Page Down with the mouse's byte") << true << "PgDn" << false;
    QTest::newRow("every view key") << true << "PgDn Down Up PgDn PgUp PgDn" << false;
    QTest::newRow("a cancelled open") << true << "PgDn Ctrl+O" << false;
    QTest::newRow("F3 and Shift+F3") << true << "PgDn F3 Shift+F3" << false;
    QTest::newRow("Page Down after Right") << true << "Right PgDn" << true;
    QTest::newRow("a cancelled open keeps it") << true << "Right PgDn Ctrl+O" << true;
    QTest::newRow("Page Down after a lone digit") << true << "1 PgDn" << true;
}

void tst_Keyboard::ringOnlyForTheGridsOwnKeys()
{
    QFETCH(bool, opened);
    QFETCH(QString, keys);
    QFETCH(bool, ring);
    TForm1& form = opened ? m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(FileSize))})
                          : m_fixture->Start();
    if (opened)
        ClickCell(form, 0x21);
    QVERIFY(form.ImageRom->hasFocus());

    TypeKeys(&form, keys);
    QVERIFY(form.ImageRom->hasFocus());
    QCOMPARE(form.ImageRom->KeyboardFocus().has_value(), ring);
    if (!opened) {
        QImage black(256, 256, QImage::Format_RGB32);
        black.fill(Qt::black);
        QCOMPARE(form.ImageRom->Shown() == black, !ring);
        if (ring) {
            QTest::mousePress(form.ImageRom, Qt::LeftButton, {}, QPoint(8, 8));
            QTest::mouseRelease(form.ImageRom, Qt::LeftButton, {}, QPoint(8, 8));
            QCOMPARE(form.ImageRom->Shown(), black);
        }
    }
}

// A click on the strip that has the focus picks the colour and hides the ring; the next step shows
// it again, going on from the colour clicked.
void tst_Keyboard::clickOnTheStripHidesItsRing()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(FileSize))});
    ClickCell(form, 0x21);
    TypeKeys(&form, QStringLiteral("Tab"));
    QVERIFY(form.ImagePal->KeyboardFocus().has_value());
    const QPoint swatch5(5 * 16 + 8, 8);
    QTest::mousePress(form.ImagePal, Qt::LeftButton, {}, swatch5);
    QTest::mouseRelease(form.ImagePal, Qt::LeftButton, {}, swatch5);
    QVERIFY(form.ImagePal->hasFocus());
    QCOMPARE(ChangedBytes(form.State()), QStringLiteral("21=05"));
    QVERIFY(!form.ImagePal->KeyboardFocus().has_value());
    QCOMPARE(form.ImagePal->Shown(), form.ImagePal->Canvas());

    TypeKeys(&form, QStringLiteral("PgDn PgUp F3"));
    QVERIFY(!form.ImagePal->KeyboardFocus().has_value());
    TypeKeys(&form, QStringLiteral("Right"));
    QCOMPARE(form.ImagePal->KeyboardFocus(), std::optional(QRect(6 * 16 + 1, 1, 14, 14)));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_Keyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Keyboard.moc"

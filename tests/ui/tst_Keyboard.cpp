// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"
#include "ImageWidget.h"
#include "KeyTokens.h"

#include <QApplication>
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
    void stripKeys_data();
    void stripKeys();
    void focusRingShowsOnlyForTheKeyboard();
    void focusRingComesBackWithTheWindow();
    void keysWithoutAFile();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

constexpr int FileSize = 0x300;

// Byte i holds i mod 64, so a value tells where it came from.
QByteArray Ramp()
{
    QByteArray bytes(FileSize, Qt::Uninitialized);
    for (int i = 0; i < FileSize; ++i)
        bytes[i] = static_cast<char>(i % 64);
    return bytes;
}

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
    const QByteArray original = Ramp();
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
// up and which bytes changed.
void tst_Keyboard::gridKeys_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("changed");
    QTest::newRow("Right") << 0x21 << "Right" << 0x22 << 0 << "";
    QTest::newRow("Left into the row above") << 0x20 << "Left" << 0x1F << 0 << "";
    QTest::newRow("Right off the page: the view follows") << 0xFF << "Right" << 0x100 << 0x100 << "";
    QTest::newRow("Left off the page: the view follows") << 0x10 << "Down Left" << 0x0F << 0 << "";
    QTest::newRow("Home") << 0x2A << "Home" << 0x20 << 0 << "";
    QTest::newRow("End") << 0x2A << "End" << 0x2F << 0 << "";
    QTest::newRow("nothing before the first byte") << 0x00 << "Left Home" << 0x00 << 0 << "";
    QTest::newRow("a key brings back a selection scrolled away") << 0x21 << "PgDn Right" << 0x22 << 0x20 << "";
    QTest::newRow("two digits store a colour") << 0x21 << "2 a" << 0x21 << 0 << "21=2A";
    QTest::newRow("upper-case digits") << 0x21 << "Shift+3 Shift+f" << 0x21 << 0 << "21=3F";
    QTest::newRow("00") << 0x21 << "0 0" << 0x21 << 0 << "21=00";
    QTest::newRow("40 is refused") << 0x21 << "4 0" << 0x21 << 0 << "";
    QTest::newRow("FF is refused") << 0x21 << "f f" << 0x21 << 0 << "";
    QTest::newRow("a refused pair leaves nothing waiting") << 0x21 << "4 0 1 5" << 0x21 << 0 << "21=15";
    QTest::newRow("another key forgets a lone digit") << 0x21 << "3 Right f" << 0x22 << 0 << "";
    QTest::newRow("Esc forgets a lone digit") << 0x21 << "1 Esc 2 3" << 0x21 << 0 << "21=23";
    QTest::newRow("a letter that is no digit forgets it") << 0x21 << "1 g 2 3" << 0x21 << 0 << "21=23";
    QTest::newRow("a move, then a colour") << 0x21 << "End 1 1" << 0x2F << 0 << "2F=11";
    QTest::newRow("a colour for a byte scrolled away") << 0x21 << "PgDn 0 5" << 0x21 << 0x100 << "21=05";
    QTest::newRow("Shift+Left does nothing") << 0x21 << "Shift+Left" << 0x21 << 0 << "";
    QTest::newRow("Ctrl+Right does nothing") << 0x21 << "Ctrl+Right" << 0x21 << 0 << "";
    QTest::newRow("Alt+Home does nothing") << 0x21 << "Alt+Home" << 0x21 << 0 << "";
    QTest::newRow("Shift+End does nothing") << 0x21 << "Shift+End" << 0x21 << 0 << "";
    QTest::newRow("Ctrl+digits store nothing") << 0x21 << "Ctrl+1 Ctrl+2" << 0x21 << 0 << "";
    QTest::newRow("Down moves the view only") << 0x21 << "Down" << 0x21 << 0x10 << "";
    QTest::newRow("Page Down moves the view only") << 0x21 << "PgDn" << 0x21 << 0x100 << "";
    QTest::newRow("Up") << 0x21 << "PgDn Up" << 0x21 << 0xF0 << "";
    QTest::newRow("Page Up") << 0x21 << "PgDn PgDn PgUp" << 0x21 << 0x100 << "";
    QTest::newRow("Shift+Down does nothing") << 0x21 << "Shift+Down" << 0x21 << 0 << "";
    QTest::newRow("Ctrl+Page Down does nothing") << 0x21 << "Ctrl+PgDn" << 0x21 << 0 << "";
    QTest::newRow("Alt+Page Down does nothing") << 0x21 << "Alt+PgDn" << 0x21 << 0 << "";
    QTest::newRow("Shift+Up does nothing") << 0x21 << "PgDn Shift+Up" << 0x21 << 0x100 << "";
}

void tst_Keyboard::gridKeys()
{
    QFETCH(int, clicked);
    QFETCH(QString, keys);
    QFETCH(int, cursor);
    QFETCH(int, view);
    QFETCH(QString, changed);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), Ramp())});
    ClickCell(form, clicked);
    QVERIFY(form.ImageRom->hasFocus());

    TypeKeys(&form, keys);
    QCOMPARE(form.State().CursorAddress, cursor);
    QCOMPARE(form.State().ViewAddress, view);
    QCOMPARE(ChangedBytes(form.State()), changed);
    // What the window shows follows: the status bar names the selected byte.
    QCOMPARE(form.StatusPanel0->text(), QString::asprintf("%06X : palette %02X", cursor, form.State().ByteAt(cursor)));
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
    QTest::newRow("keypad Enter too") << 0x21 << "Tab Left Enter" << "21=20" << 0;
    QTest::newRow("Right runs on into the next row") << 0x2F << "Tab Right Return" << "2F=30" << 0;
    QTest::newRow("Home and End keep to the row") << 0x21 << "Tab End Return" << "21=2F" << 0;
    QTest::newRow("no colour past the last") << 0x3F << "Tab Right Right Return" << "" << 0;
    QTest::newRow("digits store the colour they name") << 0x21 << "Tab 0 f" << "21=0F" << 0;
    QTest::newRow("refused digits store nothing") << 0x21 << "Tab 5 0 Return" << "" << 0;
    QTest::newRow("Up stays the view command") << 0x21 << "PgDn Tab Up" << "" << 0xF0;
    QTest::newRow("Page Down stays the view command") << 0x21 << "Tab PgDn Left Return" << "21=20" << 0x100;
    QTest::newRow("Shift+Right does nothing") << 0x21 << "Tab Shift+Right Return" << "" << 0;
    QTest::newRow("Ctrl+Return does nothing") << 0x21 << "Tab Right Ctrl+Return" << "" << 0;
    QTest::newRow("Tab goes back to the grid") << 0x21 << "Tab Tab Right 0 1" << "22=01" << 0;
    QTest::newRow("Shift+Tab reaches the strip too") << 0x21 << "Backtab Right Return" << "21=22" << 0;
}

void tst_Keyboard::stripKeys()
{
    QFETCH(int, clicked);
    QFETCH(QString, keys);
    QFETCH(QString, changed);
    QFETCH(int, view);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), Ramp())});
    ClickCell(form, clicked);

    TypeKeys(&form, keys);
    QCOMPARE(ChangedBytes(form.State()), changed);
    QCOMPARE(form.State().ViewAddress, view);
}

// Without Tab the strip never takes the focus, so a mouse user sees exactly what they saw; with it
// a dotted ring marks the focused colour, inside its square, and goes again with the focus.
void tst_Keyboard::focusRingShowsOnlyForTheKeyboard()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), Ramp())});
    ClickCell(form, 0x21);
    QTest::mousePress(form.ImagePal, Qt::LeftButton, {}, QPoint(5 * 16 + 8, 2 * 16 + 8));
    QTest::mouseRelease(form.ImagePal, Qt::LeftButton, {}, QPoint(5 * 16 + 8, 2 * 16 + 8));
    QVERIFY(form.ImageRom->hasFocus());
    const QImage byMouse = form.ImagePal->Canvas().copy();

    TypeKeys(&form, QStringLiteral("Tab Right"));
    QVERIFY(form.ImagePal->hasFocus());
    const QImage byKeys = form.ImagePal->Canvas().copy();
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
    QCOMPARE(form.ImagePal->Canvas(), byMouse);
}

// Another window taking the focus hides the ring with the focus; coming back shows it again, where
// it was. A click on the grid moves the focus on for good.
void tst_Keyboard::focusRingComesBackWithTheWindow()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), Ramp())});
    ClickCell(form, 0x21);
    const QImage plain = form.ImagePal->Canvas().copy();
    TypeKeys(&form, QStringLiteral("Tab Right Right"));
    const QImage ringed = form.ImagePal->Canvas().copy();
    QVERIFY(ringed != plain);

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE(form.ImagePal->Canvas(), plain);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(form.ImagePal->Canvas(), ringed);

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

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_Keyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Keyboard.moc"

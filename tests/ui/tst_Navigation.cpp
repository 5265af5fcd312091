// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "AboutText.h"
#include "FormFixture.h"
#include "GridGeometry.h"
#include "ImageWidget.h"
#include "JumpDlg.h"
#include "SearchPatternInput.h"
#include "StatusPanel.h"
#include "Unit2.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <functional>

class tst_Navigation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void jump_data();
    void jump();
    void jumpCancelledChangesNothing();
    void jumpLeavesStripAndLastMouseCell();
    void pageUpAfterJump();
    void findArmsAndRunsAtOnce();
    void findTable_data();
    void findTable();
    void closingFindDisarms();
    void searchStaysArmedAcrossOpens();
    void updateHandsPageToDesktop();
    void updateWhileHandOverIsOut();
    void aboutBox();

private:
    TForm1& Open(const QByteArray& bytes, const QString& name = QStringLiteral("game.nes"));

    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

// Answers the modal dialog the next command opens, from inside its event loop.
template <typename Dialog>
void AnswerNextDialog(std::function<void(Dialog&)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("the expected dialog is not open");
        answer(*dialog);
    });
}

void TypeJump(const QString& text, QString* shownText = nullptr, QPoint* shownAt = nullptr)
{
    AnswerNextDialog<TJumpDialog>([=](TJumpDialog& dialog) {
        if (shownText)
            *shownText = dialog.EditAddress->text();
        if (shownAt)
            *shownAt = dialog.pos();
        dialog.EditAddress->setText(text);
        QTest::keyClick(dialog.EditAddress, Qt::Key_Return);
    });
}

void AcceptPattern(std::array<uint8_t, 4> pattern, QPoint* shownAt = nullptr)
{
    AnswerNextDialog<TSearchDlg>([=](TSearchDlg& dialog) {
        if (shownAt)
            *shownAt = dialog.pos();
        ComposePattern(dialog, pattern, 0);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
}

// The main window gets the keyboard back once a modal dialog has closed.
void Reactivate(TForm1& form)
{
    form.activateWindow();
    if (!QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; }))
        qWarning("main window did not become active again");
}

bool FramedAt(const ImageWidget& image, int square)
{
    const QPoint origin = CellOrigin(square);
    return image.Canvas().pixel(origin) == 0xFFFFFFFF && image.Canvas().pixel(origin + QPoint(15, 15)) == 0xFFFFFFFF;
}

// Background byte with runs written at addresses.
QByteArray Data(int size, const QList<std::pair<int, QByteArray>>& runs)
{
    QByteArray bytes(size, '\0');
    for (const auto& [address, run] : runs)
        bytes.replace(address, run.size(), run);
    return bytes;
}

} // namespace

void tst_Navigation::init()
{
    m_fixture = std::make_unique<FormFixture>();
}

void tst_Navigation::cleanup()
{
    m_fixture.reset();
}

TForm1& tst_Navigation::Open(const QByteArray& bytes, const QString& name)
{
    return m_fixture->Start({m_fixture->Write(name, bytes)});
}

void tst_Navigation::jump_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pageDowns");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("view");
    QTest::newRow("back to row 0 column 15") << 4096 << 1 << "1f" << 0x1F << 0x10;
    QTest::newRow("upper case") << 4096 << 1 << "1F" << 0x1F << 0x10;
    QTest::newRow("visible: only the frame moves") << 4096 << 0 << "25" << 0x25 << 0;
    QTest::newRow("one past the page") << 4096 << 0 << "100" << 0x100 << 0x100;
    QTest::newRow("beyond the end: the last byte") << 4096 << 0 << "0000ffff" << 0xFFF << 0xF00;
    QTest::newRow("last byte of a ragged file") << 277 << 0 << "114" << 0x114 << 0x15;
    QTest::newRow("invalid text") << 4096 << 1 << "zz" << 0 << 0x100;
    QTest::newRow("negative as 32 bits") << 4096 << 1 << "80000000" << 0 << 0x100;
}

void tst_Navigation::jump()
{
    QFETCH(int, size);
    QFETCH(int, pageDowns);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, view);
    TForm1& form = Open(Counting(size));
    for (int i = 0; i < pageDowns; ++i)
        QTest::keyClick(&form, Qt::Key_PageDown);
    const int viewBefore = form.View().ViewAddress;
    QString shownText;
    QPoint shownAt;
    TypeJump(text, &shownText, &shownAt);
    QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);
    Reactivate(form);

    QCOMPARE(shownText, QString::asprintf("%08x", viewBefore));
    QCOMPARE(shownAt, form.pos() + QPoint(32, 48));
    QCOMPARE(form.State().CursorAddress, cursor);
    QCOMPARE(form.View().ViewAddress, view);
    QCOMPARE(form.StatusPanel1->text(), QString::asprintf("%06X / %06X", view, size));
    QCOMPARE(form.StatusPanel0->text(),
             QString::asprintf("%06X : palette %02X", cursor, static_cast<uint8_t>(cursor * 3)));
    if (cursor >= view && cursor < view + PageBytes)
        QVERIFY(FramedAt(*form.ImageRom, cursor - view));
}

void tst_Navigation::jumpCancelledChangesNothing()
{
    TForm1& form = Open(Counting(4096));
    QTest::keyClick(&form, Qt::Key_PageDown);
    AnswerNextDialog<TJumpDialog>([](TJumpDialog& dialog) {
        dialog.EditAddress->setText(QStringLiteral("20"));
        QTest::keyClick(dialog.EditAddress, Qt::Key_Escape);
    });
    form.ActJump->trigger();
    Reactivate(form);
    QCOMPARE(form.State().CursorAddress, 0);
    QCOMPARE(form.View().ViewAddress, 0x100);
}

// A jump repaints the grid only: the strip keeps marking the colour chosen before, and the cell
// last chosen with the mouse still counts as "already chosen".
void tst_Navigation::jumpLeavesStripAndLastMouseCell()
{
    QByteArray bytes(4096, '\x05');
    bytes[0x12] = '\x21';
    TForm1& form = Open(bytes);
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(35, 20));
    QVERIFY(FramedAt(*form.ImagePal, 0x21));

    TypeJump(QStringLiteral("40"));
    form.ActJump->trigger();
    Reactivate(form);
    QCOMPARE(form.State().CursorAddress, 0x40);
    QVERIFY(FramedAt(*form.ImageRom, 0x40));
    QVERIFY(FramedAt(*form.ImagePal, 0x21));
    QVERIFY(!FramedAt(*form.ImagePal, 0x05));

    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(35, 20));
    QCOMPARE(form.State().CursorAddress, 0x12);
    QVERIFY(FramedAt(*form.ImageRom, 0x40));
    QCOMPARE(form.StatusPanel0->text(), QStringLiteral("000040 : palette 05"));

    QTest::mouseClick(form.ImagePal, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(static_cast<int>(form.State().ByteAt(0x12)), 0x00);
    QCOMPARE(static_cast<int>(form.State().ByteAt(0x40)), 0x05);
}

void tst_Navigation::pageUpAfterJump()
{
    TForm1& form = Open(Counting(4096));
    QTest::keyClick(&form, Qt::Key_PageDown);
    TypeJump(QStringLiteral("80"));
    form.ActJump->trigger();
    Reactivate(form);
    QCOMPARE(form.View().ViewAddress, 0x80);
    QTest::keyClick(&form, Qt::Key_PageUp);
    QCOMPARE(form.View().ViewAddress, 0);
    QCOMPARE(form.StatusPanel1->text(), QStringLiteral("000000 / 001000"));
}

void tst_Navigation::findArmsAndRunsAtOnce()
{
    TForm1& form = Open(Data(4096, {{0x10, QByteArray("\x0F\x30\x16\x27", 4)}}));
    QVERIFY(!form.ActFindNext->isEnabled());
    QPoint shownAt;
    AcceptPattern({0x0F, 0x30, 0x16, 0x27}, &shownAt);
    QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
    Reactivate(form);
    QCOMPARE(shownAt, form.pos() + QPoint(32, 48));
    QCOMPARE(form.State().CursorAddress, 0x10);
    QVERIFY(FramedAt(*form.ImageRom, 0x10));
    QCOMPARE(form.StatusPanel0->text(), QStringLiteral("000010 : palette 0F"));
    QVERIFY(form.ActFindNext->isEnabled());
    QVERIFY(form.ActFindPrev->isEnabled());

    QTest::keyClick(&form, Qt::Key_F3);
    QCOMPARE(form.State().CursorAddress, 0x10);
    QTest::keyClick(&form, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(form.State().CursorAddress, 0x10);
    QTest::keyClick(&form, Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(form.State().CursorAddress, 0x10);
}

void tst_Navigation::findTable_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<int>("cursorBefore");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("cursorAfter");
    QTest::addColumn<int>("view");
    const QByteArray single = Data(4096, {{0x10, QByteArray("\x0F\x30\x16\x27", 4)}});
    const QByteArray pattern("\x0F\x30\x16\x27", 4);
    QTest::newRow("previous from 0x14") << single << pattern << 0x14 << false << 0x10 << 0;
    QTest::newRow("next wraps from 0x13") << single << pattern << 0x13 << true << 0x10 << 0;
    QTest::newRow("none: nothing moves") << single << QByteArray("\x0F\x30\x16\x28", 4) << 0x33 << true << 0x33 << 0;
    QTest::newRow("far match scrolls to its row")
        << Data(4096, {{0x9A5, QByteArray("\x0F\x30\x16\x27", 4)}}) << pattern << 0 << true << 0x9A5 << 0x9A0;
    QTest::newRow("previous wraps to the end")
        << Data(4096, {{0xFFC, QByteArray("\x0F\x30\x16\x27", 4)}}) << pattern << 0x20 << false << 0xFFC << 0xF00;
    QTest::newRow("match straddling the end")
        << Data(4096, {{0xFFE, QByteArray("\x0F\x30", 2)}, {0, QByteArray("\x16\x27", 2)}}) << pattern << 0x300 << true
        << 0xFFE << 0xF00;
}

void tst_Navigation::findTable()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, pattern);
    QFETCH(int, cursorBefore);
    QFETCH(bool, forward);
    QFETCH(int, cursorAfter);
    QFETCH(int, view);
    TForm1& form = Open(data);
    // Arm the search, which finds once, then move the cursor by jumping: to the start first, which
    // brings the view back to it, so the jump starts from the view an open shows.
    AcceptPattern({static_cast<uint8_t>(pattern[0]), static_cast<uint8_t>(pattern[1]), static_cast<uint8_t>(pattern[2]),
                   static_cast<uint8_t>(pattern[3])});
    form.ActFind->trigger();
    Reactivate(form);
    TypeJump(QStringLiteral("0"));
    form.ActJump->trigger();
    Reactivate(form);
    TypeJump(QString::number(cursorBefore, 16));
    form.ActJump->trigger();
    Reactivate(form);
    QCOMPARE(form.State().CursorAddress, cursorBefore);
    const QString viewTextBefore = form.StatusPanel1->text();

    QTest::keyClick(&form, Qt::Key_F3, forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCOMPARE(form.State().CursorAddress, cursorAfter);
    if (cursorAfter == cursorBefore) {
        QCOMPARE(form.StatusPanel1->text(), viewTextBefore);
        return;
    }
    QCOMPARE(form.View().ViewAddress, view);
    QVERIFY(FramedAt(*form.ImageRom, cursorAfter - view));
}

void tst_Navigation::closingFindDisarms()
{
    TForm1& form = Open(Data(4096, {{0x10, QByteArray("\x0F\x30\x16\x27", 4)}}));
    AcceptPattern({0x0F, 0x30, 0x16, 0x27});
    form.ActFind->trigger();
    Reactivate(form);
    QVERIFY(form.ActFindNext->isEnabled());

    std::array<uint8_t, 4> shownPattern{};
    AnswerNextDialog<TSearchDlg>([&shownPattern](TSearchDlg& dialog) {
        shownPattern = ShownPattern(dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        dialog.close();
    });
    form.ActFind->trigger();
    Reactivate(form);
    QCOMPARE(shownPattern, (std::array<uint8_t, 4>{0x0F, 0x30, 0x16, 0x27}));
    QVERIFY(!form.ActFindNext->isEnabled());
    QVERIFY(!form.ActFindPrev->isEnabled());
    TypeJump(QStringLiteral("0"));
    form.ActJump->trigger();
    Reactivate(form);
    QTest::keyClick(&form, Qt::Key_F3);
    QCOMPARE(form.State().CursorAddress, 0);
}

void tst_Navigation::searchStaysArmedAcrossOpens()
{
    TForm1& form = Open(Data(4096, {{0x10, QByteArray("\x0F\x30\x16\x27", 4)}}));
    AcceptPattern({0x0F, 0x30, 0x16, 0x27});
    form.ActFind->trigger();
    Reactivate(form);
    QVERIFY(form.OpenRom(QFile::encodeName(
        m_fixture->Write(QStringLiteral("other.nes"), Data(4096, {{0x700, QByteArray("\x0F\x30\x16\x27", 4)}})))));
    QVERIFY(form.ActFindNext->isEnabled());
    QTest::keyClick(&form, Qt::Key_F3);
    QCOMPARE(form.State().CursorAddress, 0x700);
}

void tst_Navigation::updateHandsPageToDesktop()
{
    TForm1& form = m_fixture->Start();
    form.ActHelpUpdate->trigger();
    QCOMPARE(m_fixture->Desktop.OpenedUrls.size(), 1);
    const QUrl page = m_fixture->Desktop.OpenedUrls[0];
    QCOMPARE(page.scheme(), QStringLiteral("http"));
    QVERIFY(m_fixture->Desktop.Messages.isEmpty());

    m_fixture->Desktop.OpenUrlResult = false;
    form.ActHelpUpdate->trigger();
    QCOMPARE(m_fixture->Desktop.Messages,
             QStringList{QLatin1Char('\'') + page.toString() + QStringLiteral("'\nの実行に失敗しました。")});
    QVERIFY(form.isVisible());
}

// The opener's outcome comes later; the window carries on meanwhile.
void tst_Navigation::updateWhileHandOverIsOut()
{
    TForm1& form = m_fixture->Start();
    RecordingDesktop& desktop = m_fixture->Desktop;
    desktop.OpenUrlResult.reset();
    form.ActHelpUpdate->trigger();
    form.ActHelpUpdate->trigger();
    QCOMPARE(desktop.OpenedUrls.size(), 1);
    desktop.AnswerOpenUrl(false);
    QCOMPARE(desktop.Messages.size(), 1);

    form.ActHelpUpdate->trigger();
    QCOMPARE(desktop.OpenedUrls.size(), 2);
    desktop.AnswerOpenUrl(true);
    QCOMPARE(desktop.Messages.size(), 1);

    form.ActHelpUpdate->trigger();
    m_fixture->Form.reset();
    desktop.AnswerOpenUrl(false);
    QCOMPARE(desktop.Messages.size(), 1);
}

void tst_Navigation::aboutBox()
{
    TForm1& form = m_fixture->Start();
    form.ActHelpAbout->trigger();
    QCOMPARE(m_fixture->Desktop.AboutBoxes.size(), 1);
    QCOMPARE(m_fixture->Desktop.AboutBoxes[0].Text, AboutText());
    QCOMPARE(m_fixture->Desktop.AboutBoxes[0].TopLeft, form.pos() + QPoint(50, 50));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_Navigation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Navigation.moc"

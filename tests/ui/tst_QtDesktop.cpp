// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "AboutBoxPosition.h"
#include "QtDesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// What a test saw of a box while it was open.
struct BoxSeen {
    bool Shown = false;
    QString Title;
    // The title as the window system shows it, after Qt's reading of "[*]".
    QString ShownTitle;
    QString Text;
    Qt::TextFormat TextFormat = Qt::AutoText;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList ButtonTexts;
    QList<QMessageBox::StandardButton> StandardButtons;
    bool DefaultIsTheButton = false;
    QRect FrameGeometry;
    bool OpenAfterKey = true;
    bool OpenAfterSecondKey = true;
};

// Runs poke on the modal message box once it is on screen, from inside its own event loop.
// Whatever poke leaves open is closed afterwards, so a failing test never hangs.
void WhenBoxShows(const std::function<void(QMessageBox&)>& poke)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, poke] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        poke(*box);
        if (box->isVisible())
            box->done(QDialog::Rejected);
    });
    timer->start();
}

BoxSeen Observe(QMessageBox& box)
{
    BoxSeen seen;
    seen.Shown = true;
    seen.Title = box.windowTitle();
    seen.ShownTitle = box.windowHandle()->title();
    seen.Text = box.text();
    seen.TextFormat = box.textFormat();
    seen.Icon = box.icon();
    for (QAbstractButton* button : box.buttons()) {
        seen.ButtonTexts << button->text();
        seen.StandardButtons << box.standardButton(button);
    }
    seen.DefaultIsTheButton = box.buttons().size() == 1 && box.defaultButton() == box.buttons().constFirst();
    seen.FrameGeometry = box.frameGeometry();
    return seen;
}

void Press(QMessageBox& box, Qt::Key key)
{
    QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, key);
}

} // namespace

class tst_QtDesktop : public QObject {
    Q_OBJECT

private slots:
    void aboutBox();
    void aboutBoxClosesByTitleBar();
    void aboutBoxPlacement_data();
    void aboutBoxPlacement();
    void message_data();
    void message();
    void boxTitlesShowTheNameAsItIs_data();
    void boxTitlesShowTheNameAsItIs();
};

void tst_QtDesktop::aboutBox()
{
    QtDesktop desktop(QStringLiteral("Tintwright"));
    const QString text = QStringLiteral("Tintwright ver 0.95\n\n\tcredit\n");
    BoxSeen seen;
    WhenBoxShows([&seen](QMessageBox& box) {
        seen = Observe(box);
        Press(box, Qt::Key_Escape);
        seen.OpenAfterKey = box.isVisible();
        Press(box, Qt::Key_Return);
        seen.OpenAfterSecondKey = box.isVisible();
    });
    desktop.ShowAbout(nullptr, text, {40, 60});

    QVERIFY(seen.Shown);
    QCOMPARE(seen.Title, QStringLiteral("情報"));
    QCOMPARE(seen.Text, text);
    QCOMPARE(seen.Icon, QMessageBox::Information);
    QCOMPARE(seen.ButtonTexts, QStringList{QStringLiteral("はい(&Y)")});
    QCOMPARE(seen.StandardButtons, QList<QMessageBox::StandardButton>{QMessageBox::Yes});
    QVERIFY(seen.DefaultIsTheButton);
    QVERIFY2(seen.OpenAfterKey, "Esc closed the About box");
    QVERIFY2(!seen.OpenAfterSecondKey, "Enter left the About box open");
}

void tst_QtDesktop::aboutBoxClosesByTitleBar()
{
    QtDesktop desktop(QStringLiteral("Tintwright"));
    bool closed = false;
    // The window system's close request, as the title-bar button sends it.
    WhenBoxShows([&closed](QMessageBox& box) { closed = box.windowHandle()->close() && !box.isVisible(); });
    desktop.ShowAbout(nullptr, QStringLiteral("text"), {40, 60});
    QVERIFY(closed);
}

void tst_QtDesktop::aboutBoxPlacement_data()
{
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<bool>("owned");

    QTest::newRow("as asked") << QPoint(40, 60) << false;
    QTest::newRow("as asked, not over the owner") << QPoint(40, 60) << true;
    QTest::newRow("at the screen's corner") << QPoint(0, 0) << false;
    QTest::newRow("negative x centres horizontally") << QPoint(-10, 60) << false;
    QTest::newRow("negative y centres vertically") << QPoint(40, -1) << true;
    QTest::newRow("both negative") << QPoint(-30, -30) << false;
}

// The widget follows the placement rule rather than centring on its owner as dialogs otherwise do.
void tst_QtDesktop::aboutBoxPlacement()
{
    QFETCH(QPoint, topLeft);
    QFETCH(bool, owned);

    QWidget owner;
    owner.setGeometry(300, 200, 277, 369);
    if (owned) {
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
    }
    QtDesktop desktop(QStringLiteral("Tintwright"));
    BoxSeen seen;
    WhenBoxShows([&seen](QMessageBox& box) { seen = Observe(box); });
    desktop.ShowAbout(owned ? &owner : nullptr, QStringLiteral("Tintwright ver 0.95"), topLeft);

    QVERIFY(seen.Shown);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(seen.FrameGeometry.topLeft(), AboutBoxPosition(topLeft, seen.FrameGeometry.size(), screen));
}

void tst_QtDesktop::message_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void tst_QtDesktop::message()
{
    QFETCH(int, key);

    QtDesktop desktop(QStringLiteral("Tintwright game.nes"));
    const QString text = QStringLiteral("'http://example.org/'\nの実行に失敗しました。");
    BoxSeen seen;
    WhenBoxShows([&seen, key](QMessageBox& box) {
        seen = Observe(box);
        Press(box, Qt::Key(key));
        seen.OpenAfterKey = box.isVisible();
    });
    desktop.ShowMessage(text);

    QVERIFY(seen.Shown);
    QCOMPARE(seen.Title, QStringLiteral("Tintwright game.nes"));
    QCOMPARE(seen.Text, text);
    QCOMPARE(seen.Icon, QMessageBox::NoIcon);
    QCOMPARE(seen.StandardButtons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(seen.DefaultIsTheButton);
    QVERIFY(!seen.OpenAfterKey);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((seen.FrameGeometry.center() - screenCentre).manhattanLength() <= 2, "the box is not centred on the screen");
}

void tst_QtDesktop::boxTitlesShowTheNameAsItIs_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "Tintwright game.nes";
    QTest::newRow("the marker") << "Tintwright a[*]b.nes";
    QTest::newRow("the marker twice") << "Tintwright [*][*]";
    QTest::newRow("percent, ampersand, markup") << "Tintwright 100% R&D <b>x</b>.nes";
    QTest::newRow("Japanese") << "Tintwright ゲーム.nes";
}

// The error box and the message box are captioned with the application title, which names the
// open file; the error box's text names files too and shows them as they are.
void tst_QtDesktop::boxTitlesShowTheNameAsItIs()
{
    QFETCH(QString, title);
    QtDesktop desktop(title);
    const QString text = QStringLiteral("Could not open /tmp/<b>a[*]b</b>.nes.\n\nIt is not a regular file.");
    BoxSeen error;
    WhenBoxShows([&error](QMessageBox& box) { error = Observe(box); });
    desktop.ShowError(nullptr, text);
    QVERIFY(error.Shown);
    QCOMPARE(error.ShownTitle, title);
    QCOMPARE(error.Text, text);
    QCOMPARE(error.TextFormat, Qt::PlainText);
    QCOMPARE(error.Icon, QMessageBox::Critical);

    BoxSeen message;
    WhenBoxShows([&message](QMessageBox& box) { message = Observe(box); });
    desktop.ShowMessage(QStringLiteral("message"));
    QVERIFY(message.Shown);
    QCOMPARE(message.ShownTitle, title);
}

QTEST_MAIN(tst_QtDesktop)

#include "tst_QtDesktop.moc"

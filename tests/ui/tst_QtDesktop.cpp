// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "AboutBoxPosition.h"
#include "EditorState.h"
#include "QtDesktop.h"
#include "ScratchFiles.h"
#include "ScratchFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/stat.h>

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

// PATH holds only the given folder while it lives, so the desktop's own opener never runs.
class PathOnly {
public:
    explicit PathOnly(const QString& folder) : m_saved(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(folder)); }
    ~PathOnly() { qputenv("PATH", m_saved); }
    PathOnly(const PathOnly&) = delete;
    PathOnly& operator=(const PathOnly&) = delete;

private:
    QByteArray m_saved;
};

// A stand-in for the desktop's opener that notes its process and arguments, then does what body says.
bool WriteStandInOpener(const QString& folder, const QString& body)
{
    QFile script(folder + QStringLiteral("/xdg-open"));
    const QString text = QStringLiteral("#!/bin/sh\n"
                                        "echo $$ >'%1/pid'\n"
                                        "printf '%s\\n' \"$#\" \"$@\" >'%1/arguments'\n"
                                        "%2\n")
                             .arg(folder, body);
    return script.open(QIODevice::WriteOnly) && script.write(text.toUtf8()) == text.toUtf8().size()
           && script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A process that has ended but not been reaped keeps its /proc entry as a zombie.
bool ProcessGone(const QByteArray& pid)
{
    return !QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid.trimmed()));
}

template<typename Dialog>
Dialog* ActiveModal()
{
    return qobject_cast<Dialog*>(QApplication::activeModalWidget());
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
    void question_data();
    void question();
    void boxTitlesShowTheNameAsItIs_data();
    void boxTitlesShowTheNameAsItIs();
    void opener_data();
    void opener();
    void saveDialogAsksBeforeReplacing_data();
    void saveDialogAsksBeforeReplacing();
    void dialogsStartInFolderNamedInBytes_data();
    void dialogsStartInFolderNamedInBytes();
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

void tst_QtDesktop::question_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Enter, on the default button") << "Enter" << false;
    QTest::newRow("Esc") << "Esc" << false;
    QTest::newRow("a click on Yes") << "Yes" << true;
}

// Save's question: under the application title, its text as it is, and No unless Yes is pressed.
void tst_QtDesktop::question()
{
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    QtDesktop desktop(QStringLiteral("Tintwright <b>a</b>.nes"));
    const QString text = QStringLiteral("/tmp/<b>a</b>.nes no longer exists. Save it again?");
    BoxSeen seen;
    WhenBoxShows([&seen, answer](QMessageBox& box) {
        seen = Observe(box);
        if (answer == QLatin1String("Yes"))
            box.button(QMessageBox::Yes)->click();
        else
            Press(box, answer == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Escape);
        seen.OpenAfterKey = box.isVisible();
    });
    QCOMPARE(desktop.AskYesNo(nullptr, text), yes);
    QVERIFY(seen.Shown);
    QCOMPARE(seen.ShownTitle, QStringLiteral("Tintwright <b>a</b>.nes"));
    QCOMPARE(seen.Text, text);
    QCOMPARE(seen.TextFormat, Qt::PlainText);
    QCOMPARE(seen.Icon, QMessageBox::Question);
    std::sort(seen.StandardButtons.begin(), seen.StandardButtons.end());
    QCOMPARE(seen.StandardButtons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
    QVERIFY(!seen.OpenAfterKey);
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

void tst_QtDesktop::opener_data()
{
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<bool>("opened");

    QTest::newRow("exits with an error") << QStringLiteral("exit 1") << false;
    QTest::newRow("dies by a signal") << QStringLiteral("kill -TERM $$") << false;
    QTest::newRow("succeeds") << QStringLiteral("exit 0") << true;
    QTest::newRow("keeps running, as a browser does") << QStringLiteral("exec /bin/sleep 3") << true;
    QTest::newRow("none on PATH") << QString() << false;
}

void tst_QtDesktop::opener()
{
    QFETCH(QString, standIn);
    QFETCH(bool, opened);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!standIn.isEmpty())
        QVERIFY(WriteStandInOpener(folder.path(), standIn));
    PathOnly path(folder.path());
    QtDesktop desktop(QStringLiteral("Tintwright"));
    // Shared with the callback, which may come after a failed check has left this function.
    const auto outcome = std::make_shared<std::optional<bool>>();
    const QString url = QStringLiteral("http://example.org/a b?x=1&y=$(true);z");

    QElapsedTimer clock;
    clock.start();
    desktop.OpenUrl(QUrl(url), [outcome](bool result) { *outcome = result; });
    QVERIFY2(clock.elapsed() < 1500, "the hand-over held up the window");
    QVERIFY2(!outcome->has_value(), "the outcome came before the event loop ran");
    QTRY_VERIFY_WITH_TIMEOUT(outcome->has_value(), 5000);
    QCOMPARE(**outcome, opened);
    if (standIn.isEmpty())
        return;

    QCOMPARE(FileText(folder.filePath(QStringLiteral("arguments"))),
             "1\n" + QUrl(url).toString(QUrl::FullyEncoded).toUtf8() + "\n");
    const QByteArray pid = FileText(folder.filePath(QStringLiteral("pid")));
    if (standIn.startsWith(QStringLiteral("exec"))) {
        QVERIFY2(clock.elapsed() >= 1500, "a running opener counted as done before its grace period");
        QVERIFY2(!ProcessGone(pid), "the opener was stopped");
        QTRY_VERIFY2_WITH_TIMEOUT(ProcessGone(pid), "the opener was never reaped", 5000);
    } else {
        QVERIFY2(ProcessGone(pid), "the opener was never reaped");
    }
}

// Drives the file dialog and the questions it leads to as a user would: types a name into the
// dialog's field the first time it shows (or takes the name it holds, when there is none to type),
// answers every question, and cancels the dialog should it show again.
class DialogUser {
public:
    DialogUser(QString typed, bool replace) : m_typed(std::move(typed)), m_replace(replace)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Step(); });
        m_timer.start();
    }

    QString OpenedIn;
    QStringList Listing;
    QString NameShown;
    QString Title;
    bool NameTyped = false;
    QStringList Questions;
    int Showings = 0;

private:
    void Step()
    {
        if (auto* box = ActiveModal<QMessageBox>(); box && box->isVisible() && !m_answering) {
            // Answered from the next step: the box's own event loop has to run to take the click.
            m_answering = true;
            Questions << box->windowTitle() + QLatin1Char('|') + box->text();
            QTimer::singleShot(0, box, [this, box] {
                box->button(m_replace ? QMessageBox::Yes : QMessageBox::No)->click();
                m_answering = false;
            });
            return;
        }
        QFileDialog* dialog = ActiveModal<QFileDialog>();
        if (!dialog || !dialog->isVisible() || m_answering || dialog == m_lastSeen)
            return;
        m_lastSeen = dialog;
        if (++Showings > 1) {
            dialog->reject();
            return;
        }
        OpenedIn = dialog->directory().absolutePath();
        Listing = dialog->directory().entryList(QDir::Files);
        NameShown = dialog->selectedFiles().value(0);
        Title = dialog->windowTitle();
        // Typed into the name field, as a user would: selectFile() leaves the field alone while it
        // has the focus, which it has once the dialog's window is active.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        NameTyped = name != nullptr;
        if (name && !m_typed.isEmpty())
            name->setText(m_typed);
        QTimer::singleShot(0, dialog, [this, dialog] {
            static_cast<QDialog*>(dialog)->accept();
            // Still showing once a question was declined, or shown again: either way it is back.
            m_lastSeen = nullptr;
        });
    }

    QString m_typed;
    bool m_replace;
    bool m_answering = false;
    QFileDialog* m_lastSeen = nullptr;
    QTimer m_timer;
};

void tst_QtDesktop::saveDialogAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("askedAbout");
    QTest::addColumn<QByteArray>("written");

    // Shown as "sjis_\uFFFD^\uFFFDC.nes": each byte that is not UTF-8 as the replacement character.
    const QByteArray sjis("sjis_\x83\x5e\x83\x43.nes");
    const QString sjisShown = QFile::decodeName(sjis);
    QTest::newRow("the exact name: Yes replaces") << "kept.nes" << true << "kept.nes" << QByteArray("kept.nes");
    QTest::newRow("the exact name: No returns to the dialog") << "kept.nes" << false << "kept.nes" << QByteArray();
    QTest::newRow("without its extension: Yes replaces") << "kept" << true << "kept.nes" << QByteArray("kept.nes");
    QTest::newRow("without its extension: No returns") << "kept" << false << "kept.nes" << QByteArray();
    QTest::newRow("a name that is not UTF-8: Yes replaces") << sjisShown << true << sjisShown << sjis;
    QTest::newRow("a name that is not UTF-8: No returns") << sjisShown << false << sjisShown << QByteArray();
    QTest::newRow("without extension, not UTF-8") << sjisShown.chopped(4) << false << sjisShown
                                                  << QByteArray();
    QTest::newRow("the remembered name that is not UTF-8, again") << "" << false << sjisShown << QByteArray();
    QTest::newRow("the document's own file, without extension") << "game" << false << "" << QByteArray("game.nes");
    QTest::newRow("a new name") << "new" << false << "" << QByteArray("new.nes");
}

// The save dialog opens in the folder it is given, with the remembered name's last part. Whatever
// the typed name becomes once the extension is added and it is matched back to a file's bytes, a
// file that is there already, and is not the document's own, is asked about once; No returns to
// the dialog.
void tst_QtDesktop::saveDialogAsksBeforeReplacing()
{
    QFETCH(QString, typed);
    QFETCH(bool, replace);
    QFETCH(QString, askedAbout);
    QFETCH(QByteArray, written);
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QByteArray root = QFile::encodeName(folder.path()) + '/';
    for (const QByteArray& name : {QByteArray("kept.nes"), QByteArray("sjis_\x83\x5e\x83\x43.nes"), QByteArray("game.nes")})
        QVERIFY(WriteScratchFile(root + name, "keep me"));

    // Nothing typed: the name the last Save As chose, which the field holds.
    const QByteArray remembered = typed.isEmpty() ? root + "sjis_\x83\x5e\x83\x43.nes" : "/somewhere/else/last.nes";
    DialogUser user(typed, replace);
    QtDesktop desktop(QStringLiteral("Tintwright"));
    const auto chosen =
        desktop.ChooseRomToSave(nullptr, QFile::encodeName(folder.path()), remembered, root + "game.nes");

    QCOMPARE(user.OpenedIn, folder.path());
    QCOMPARE(user.NameShown, folder.filePath(QFile::decodeName(FileNamePart(remembered))));
    QCOMPARE(user.Title, QStringLiteral("Save As"));
    QVERIFY(user.NameTyped);
    const QStringList questions = askedAbout.isEmpty()
        ? QStringList()
        : QStringList{QStringLiteral("Save As|%1 already exists.\nDo you want to replace it?").arg(askedAbout)};
    QCOMPARE(user.Questions, questions);
    QCOMPARE(user.Showings, !askedAbout.isEmpty() && !replace ? 2 : 1);
    QCOMPARE(chosen, written.isEmpty() ? std::nullopt : std::optional(root + written));
}

// A folder whose name is not UTF-8 is where the dialogs start, and what is chosen there is named by
// that folder's own bytes.
void tst_QtDesktop::dialogsStartInFolderNamedInBytes_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("Open") << false;
    QTest::newRow("Save As") << true;
}

void tst_QtDesktop::dialogsStartInFolderNamedInBytes()
{
    QFETCH(bool, save);
    ScratchFolder parent;
    QVERIFY(parent.isValid());
    const QByteArray folder = QFile::encodeName(parent.path()) + "/roms\x83\x5e";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QVERIFY(WriteScratchFile(folder + "/game.nes", "game"));

    DialogUser user(QStringLiteral("other"), false);
    QtDesktop desktop(QStringLiteral("Tintwright"));
    // A remembered name that names no file here: the dialog would select one that does once it has
    // read the folder, and put it back into the field over what was typed.
    const auto chosen = save ? desktop.ChooseRomToSave(nullptr, folder, folder + "/last.nes", folder + "/game.nes")
                             : desktop.ChooseRomToOpen(nullptr, folder, folder + "/last.nes");

    QVERIFY2(user.Listing.contains(QStringLiteral("game.nes")),
             qPrintable(QStringLiteral("the dialog opened in %1").arg(user.OpenedIn)));
    QVERIFY2(user.OpenedIn.endsWith(QStringLiteral("/roms\uFFFD^")), qPrintable(user.OpenedIn));
    QCOMPARE(chosen.value_or("nothing"), folder + "/other.nes");
    QVERIFY2(!QFileInfo::exists(user.OpenedIn), "the way into the folder outlived the dialog");
}

QTEST_MAIN(tst_QtDesktop)

#include "tst_QtDesktop.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileFaults.h"
#include "FileSizeLimit.h"
#include "FormFixture.h"
#include "ImageWidget.h"
#include "JumpDlg.h"
#include "PermissionOverrideDropped.h"
#include "RowScrollBar.h"
#include "StatusPanel.h"
#include "Unit2.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <sys/stat.h>

class tst_TForm1 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlGeometry_data();
    void controlGeometry();
    void windowAtStart();
    void menus_data();
    void menus();
    void paletteLoadedFromBesideExecutable();
    void enablingAcrossOpens();
    void commandLineOpens_data();
    void commandLineOpens();
    void shortcutsNeedExactModifiers_data();
    void shortcutsNeedExactModifiers();
    void disabledShortcutDoesNothing();
    void openDialogRemembersName();
    void fileDialogsOpenInTheFilesFolder();
    void saveWritesBack();
    void saveAsMovesLaterSaves();
    void failedOpenReportsAndKeepsDocument_data();
    void failedOpenReportsAndKeepsDocument();
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void handlerExceptionReachesErrorBox();
    void exitClosesWithoutPrompt();
    void statusTextsFitTheirPanels_data();
    void statusTextsFitTheirPanels();

private:
    QString Fixture(const QString& name, const QByteArray& bytes) { return m_fixture->Write(name, bytes); }
    TForm1& Start(const QStringList& arguments = {}) { return m_fixture->Start(arguments); }

    std::unique_ptr<FormFixture> m_fixture;
    RecordingDesktop* m_desktop = nullptr;
    ScratchFolder* m_dir = nullptr;
};

namespace {

QStringList EnabledCommands(const TForm1& form)
{
    QStringList names;
    const std::pair<const char*, QAction*> commands[] = {
        {"Open", form.ActFileOpen},         {"Save", form.ActFileSave},     {"SaveAs", form.ActFileSaveAs},
        {"Exit", form.ActFileExit},         {"Jump", form.ActJump},         {"Find", form.ActFind},
        {"FindPrev", form.ActFindPrev},     {"FindNext", form.ActFindNext}, {"Index", form.ActHelpIndex},
        {"Update", form.ActHelpUpdate},     {"About", form.ActHelpAbout},   {"Up", form.ActAddrUp},
        {"Down", form.ActAddrDown},         {"PgUp", form.ActAddrPgUp},     {"PgDn", form.ActAddrPgDn},
    };
    for (const auto& [name, action] : commands) {
        if (action->isEnabled())
            names << QString::fromLatin1(name);
    }
    return names;
}

const QStringList EnabledAtStart = {"Open", "Exit", "Update", "About", "Up", "Down", "PgUp", "PgDn"};
const QStringList EnabledWithData = {"Open", "Save", "SaveAs", "Exit", "Jump", "Find",
                                     "Update", "About", "Up", "Down", "PgUp", "PgDn"};

} // namespace

void tst_TForm1::init()
{
    m_fixture = std::make_unique<FormFixture>();
    m_desktop = &m_fixture->Desktop;
    m_dir = &m_fixture->Folder;
}

void tst_TForm1::cleanup()
{
    m_fixture.reset();
}

void tst_TForm1::controlGeometry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("contents");
    QTest::newRow("PanelNesRomData") << "PanelNesRomData" << QRect(0, 0, 277, 260) << QRect(2, 2, 273, 256);
    QTest::newRow("ImageRom") << "ImageRom" << QRect(2, 2, 256, 256) << QRect(0, 0, 256, 256);
    QTest::newRow("ScrollBarRom") << "ScrollBarRom" << QRect(259, 2, 16, 256) << QRect(0, 0, 16, 256);
    QTest::newRow("PanelFormBottom") << "PanelFormBottom" << QRect(0, 264, 277, 105) << QRect(0, 0, 277, 105);
    QTest::newRow("PanelNesPalette") << "PanelNesPalette" << QRect(8, 8, 260, 68) << QRect(2, 2, 256, 64);
    QTest::newRow("ImagePal") << "ImagePal" << QRect(2, 2, 256, 64) << QRect(0, 0, 256, 64);
    QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 86, 277, 19) << QRect(0, 0, 277, 19);
    QTest::newRow("StatusPanel0") << "StatusPanel0" << QRect(0, 0, 150, 19) << QRect(0, 0, 150, 19);
    QTest::newRow("StatusPanel1") << "StatusPanel1" << QRect(150, 0, 127, 19) << QRect(0, 0, 127, 19);
}

void tst_TForm1::controlGeometry()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(QRect, contents);
    TForm1& form = Start();
    const std::pair<const char*, QWidget*> controls[] = {
        {"PanelNesRomData", form.PanelNesRomData}, {"ImageRom", form.ImageRom},
        {"ScrollBarRom", form.ScrollBarRom},       {"PanelFormBottom", form.PanelFormBottom},
        {"PanelNesPalette", form.PanelNesPalette}, {"ImagePal", form.ImagePal},
        {"StatusBar1", form.StatusBar1},           {"StatusPanel0", form.StatusPanel0},
        {"StatusPanel1", form.StatusPanel1},
    };
    for (const auto& [name, widget] : controls) {
        if (control != QLatin1String(name))
            continue;
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(widget->contentsRect(), contents);
        QVERIFY(widget->isVisible());
        return;
    }
    QFAIL("no such control");
}

void tst_TForm1::windowAtStart()
{
    TForm1& form = Start();
    QCOMPARE(form.windowTitle(), QStringLiteral("Tintwright"));
    QCOMPARE(form.centralWidget()->size(), QSize(277, 369));
    QCOMPARE(form.centralWidget()->y(), form.menuBar()->height());
    QCOMPARE(form.size(), QSize(277, 369 + form.menuBar()->height()));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!form.windowIcon().isNull());
    QList<QSize> iconSizes;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        iconSizes << QSize(size, size);
    QCOMPARE(form.windowIcon().availableSizes(), iconSizes);
    // The large sizes are the 32-pixel picture's squares, not a blurred enlargement of it.
    const QImage picture = form.windowIcon().pixmap(QSize(32, 32)).toImage();
    QCOMPARE(form.windowIcon().pixmap(QSize(128, 128)).toImage(),
             picture.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QCOMPARE(form.font().pixelSize(), 12);
    QVERIFY(form.font().families().contains(QStringLiteral("MS PGothic")));

    const QImage& grid = form.ImageRom->Canvas();
    QCOMPARE(grid.size(), QSize(256, 256));
    for (const QPoint p : {QPoint(0, 0), QPoint(255, 255), QPoint(128, 77)})
        QCOMPARE(grid.pixel(p), qRgb(0, 0, 0));
    QVERIFY(form.StatusPanel0->text().isEmpty());
    QVERIFY(form.StatusPanel1->text().isEmpty());
    QVERIFY(!form.StatusBar1->isSizeGripEnabled());
    QCOMPARE(form.ScrollBarRom->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.ScrollBarRom->maximum(), 0);
    QCOMPARE(EnabledCommands(form), EnabledAtStart);
    QCOMPARE(m_desktop->ApplicationTitle(), QStringLiteral("tintwright"));

    QCOMPARE(form.SearchDlg->windowTitle(), QStringLiteral("Palette search"));
    QCOMPARE(form.JumpDialog->windowTitle(), QStringLiteral("Jump to..."));
    QVERIFY(!form.SearchDlg->isVisible());
    QVERIFY(!form.JumpDialog->isVisible());
}

void tst_TForm1::menus_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << 0 << "&File"
                          << QStringList{"&Open...|Ctrl+O", "&Save|Ctrl+S", "Save &As...|", "-", "E&xit|Alt+F4"};
    QTest::newRow("Find") << 1 << "F&ind"
                          << QStringList{"&Jump to...|Ctrl+J", "-", "&Find...|Ctrl+F", "Find &previous|Shift+F3",
                                         "Find &next|F3"};
    QTest::newRow("Help") << 2 << "&Help"
                          << QStringList{"&Index...|F1", "-", "&Update...|", "-", "&About...|"};
}

void tst_TForm1::menus()
{
    QFETCH(int, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    TForm1& form = Start();
    const QList<QAction*> bar = form.menuBar()->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[menu]->text(), title);
    QStringList shown;
    for (const QAction* item : bar[menu]->menu()->actions()) {
        shown << (item->isSeparator() ? QStringLiteral("-")
                                      : item->text() + QLatin1Char('|')
                                            + item->shortcut().toString(QKeySequence::PortableText));
    }
    QCOMPARE(shown, items);
}

void tst_TForm1::paletteLoadedFromBesideExecutable()
{
    QByteArray palette = Counting(192);
    Fixture(QStringLiteral("tintwright.pal"), palette);
    TForm1& form = Start();
    QCOMPARE(form.Palette().Entry(0x21),
             (Rgb{static_cast<uint8_t>(palette[0x63]), static_cast<uint8_t>(palette[0x64]),
                  static_cast<uint8_t>(palette[0x65])}));
    QCOMPARE(form.Palette().Entry(0x40), Rgb{});
}

void tst_TForm1::enablingAcrossOpens()
{
    TForm1& form = Start();
    QVERIFY(!form.OpenRom(QFile::encodeName(m_dir->filePath(QStringLiteral("missing.nes")))));
    QCOMPARE(EnabledCommands(form), EnabledAtStart);
    QVERIFY(!form.State().HasData());

    QVERIFY(form.OpenRom(QFile::encodeName(Fixture(QStringLiteral("game.nes"), Counting(272)))));
    QCOMPARE(EnabledCommands(form), EnabledWithData);
    QCOMPARE(form.State().DataSize, 272);

    QVERIFY(!form.OpenRom(QFile::encodeName(m_dir->path())));
    QCOMPARE(EnabledCommands(form), EnabledWithData);
    QCOMPARE(form.State().DataSize, 272);
    QVERIFY(m_desktop->Errors.isEmpty());
}

void tst_TForm1::commandLineOpens_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("caption");
    QTest::newRow("none") << QStringList{} << "Tintwright";
    QTest::newRow("one") << QStringList{"@/my game.nes"} << "Tintwright my game.nes";
    QTest::newRow("empty beside it") << QStringList{"", "@/my game.nes"} << "Tintwright my game.nes";
    QTest::newRow("two") << QStringList{"@/my game.nes", "@/my game.nes"} << "Tintwright";
    QTest::newRow("missing file") << QStringList{"@/absent.nes"} << "Tintwright";
}

void tst_TForm1::commandLineOpens()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, caption);
    Fixture(QStringLiteral("my game.nes"), Counting(300));
    for (QString& argument : arguments)
        argument.replace(QLatin1Char('@'), m_dir->path());
    TForm1& form = Start(arguments);
    QCOMPARE(form.windowTitle(), caption);
    QCOMPARE(form.State().HasData(), caption != QLatin1String("Tintwright"));
    QCOMPARE(m_desktop->ApplicationTitle(), form.State().HasData() ? caption : QStringLiteral("tintwright"));
    QVERIFY(m_desktop->Errors.isEmpty());
}

void tst_TForm1::shortcutsNeedExactModifiers_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Ctrl+O") << int(Qt::ControlModifier) << true;
    QTest::newRow("O") << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+Shift+O") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Alt+O") << int(Qt::ControlModifier | Qt::AltModifier) << false;
}

void tst_TForm1::shortcutsNeedExactModifiers()
{
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    TForm1& form = Start();
    form.ImageRom->setFocus();
    QTest::keyClick(&form, Qt::Key_O, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_desktop->OpenPrompts.size(), opens ? 1 : 0);
}

void tst_TForm1::disabledShortcutDoesNothing()
{
    const QString path = Fixture(QStringLiteral("game.nes"), Counting(64));
    TForm1& form = Start();
    QFile::remove(path);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(m_desktop->SavePrompts.size(), 0);
}

void tst_TForm1::openDialogRemembersName()
{
    const QString first = Fixture(QStringLiteral("first.nes"), Counting(32));
    TForm1& form = Start();
    m_desktop->Answers = {first, QString()};
    form.ActFileOpen->trigger();
    form.ActFileOpen->trigger();
    QCOMPARE(m_desktop->OpenPrompts, (QStringList{QString(), first}));
    QCOMPARE(form.State().FilePath, QFile::encodeName(first));
}

// Both dialogs open where the current file is (the working folder before any), whichever folder
// the name they remember came from; a Save As, even one that failed, moves them along.
void tst_TForm1::fileDialogsOpenInTheFilesFolder()
{
    const QString folder = m_fixture->Folder.path();
    QVERIFY(QDir(folder).mkdir(QStringLiteral("apart")));
    const QString first = Fixture(QStringLiteral("first.nes"), Counting(32));
    const QString apart = Fixture(QStringLiteral("apart/copy.nes"), Counting(16));
    const QString missingFolder = folder + QStringLiteral("/gone/copy.nes");
    TForm1& form = Start();
    m_desktop->Answers = {first, QString(), apart, missingFolder, QString()};
    form.ActFileOpen->trigger();
    form.ActFileOpen->trigger();
    form.ActFileSaveAs->trigger();
    form.ActFileSaveAs->trigger();
    form.ActFileSaveAs->trigger();
    QCOMPARE(m_desktop->OpenFolders, (QStringList{QString(), folder}));
    QCOMPARE(m_desktop->SaveFolders, (QStringList{folder, folder + QStringLiteral("/apart"), folder + QStringLiteral("/gone")}));
    QCOMPARE(m_desktop->SavePrompts, (QStringList{QString(), apart, missingFolder}));
}

void tst_TForm1::saveWritesBack()
{
    const QByteArray original = Counting(300);
    const QString path = Fixture(QStringLiteral("game.nes"), original);
    TForm1& form = Start({path});
    QFile::remove(path);
    m_desktop->QuestionAnswers = {true};
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_desktop->Questions, QStringList{path + QStringLiteral(" no longer exists. Save it again?")});
    QCOMPARE(Contents(path), original);
    QVERIFY(m_desktop->Errors.isEmpty());
}

void tst_TForm1::saveAsMovesLaterSaves()
{
    const QByteArray original = Counting(300);
    const QString opened = Fixture(QStringLiteral("opened.nes"), original);
    const QString copy = Fixture(QStringLiteral("copy.nes"), Counting(4096));
    TForm1& form = Start({opened});
    m_desktop->Answers = {copy};
    form.ActFileSaveAs->trigger();
    QCOMPARE(Contents(copy), original);
    QCOMPARE(form.State().FilePath, QFile::encodeName(copy));
    QCOMPARE(form.State().FileName, QStringLiteral("copy.nes"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Tintwright opened.nes"));

    QFile::remove(copy);
    m_desktop->QuestionAnswers = {true};
    form.ActFileSave->trigger();
    QCOMPARE(m_desktop->Questions, QStringList{copy + QStringLiteral(" no longer exists. Save it again?")});
    QCOMPARE(Contents(copy), original);
    QCOMPARE(m_desktop->SavePrompts, QStringList{QString()});
}

namespace {

// What a failed command must leave exactly as it was.
struct Document {
    QByteArray FilePath;
    QByteArray Bytes;
    int32_t Cursor = 0;
    int32_t View = 0;
    QString Caption;
    QStringList Enabled;

    static Document Of(const TForm1& form)
    {
        const EditorState& state = form.State();
        const EditorView& view = form.View();
        return {state.FilePath, state.RomData.value_or(QByteArray()), state.CursorAddress, view.ViewAddress,
                form.windowTitle(), EnabledCommands(form)};
    }
    friend bool operator==(const Document&, const Document&) = default;
};

// The window still answers: Page Down moves the view of a document of several pages by a page.
void VerifyResponsive(TForm1& form)
{
    QVERIFY(form.State().DataSize >= 0x200);
    QTest::keyClick(&form, Qt::Key_PageDown);
    QCOMPARE(form.View().ViewAddress, 0x100);
    QCOMPARE(form.StatusPanel1->text(), QString::asprintf("000100 / %06X", unsigned(form.State().DataSize)));
}

} // namespace

void tst_TForm1::failedOpenReportsAndKeepsDocument_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notRegular = QStringLiteral("It is not a regular file.");
    QTest::newRow("folder: silent") << "folder" << "";
    QTest::newRow("FIFO without a writer") << "fifo" << notRegular;
    QTest::newRow("character device") << "device" << notRegular;
    QTest::newRow("socket") << "socket" << notRegular;
    QTest::newRow("symbolic link loop") << "loop" << qt_error_string(ELOOP) + QLatin1Char('.');
    QTest::newRow("2,147,483,648 bytes")
        << "huge" << "It is larger than 2,147,483,647 bytes, the most that can be edited.";
    QTest::newRow("read() fails") << "unreadable" << qt_error_string(EINVAL) + QLatin1Char('.');
}

void tst_TForm1::failedOpenReportsAndKeepsDocument()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    FileFaults faults(m_dir->path());
    const QString path = faults.ForOpening(kind);
    if (path.isEmpty())
        QSKIP(qPrintable(faults.SkipReason()));
    TForm1& form = Start({Fixture(QStringLiteral("opened.nes"), Counting(4096))});
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(35, 20));
    const Document before = Document::Of(form);

    m_desktop->Answers = {path};
    form.ActFileOpen->trigger();
    const QStringList expected{QStringLiteral("Could not open %1.\n\n%2").arg(path, reason)};
    QCOMPARE(m_desktop->Errors, reason.isEmpty() ? QStringList() : expected);
    QVERIFY(Document::Of(form) == before);
    VerifyResponsive(form);
}

// A save that fails shows the file and the reason, leaves the file on disk and the document as
// they were, and Save As keeps the path it had.
void tst_TForm1::failedSaveChangesNothing_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("fault");
    QTest::newRow("Save As: missing folder") << true << "missing-folder";
    QTest::newRow("Save As: target is a folder") << true << "folder";
    QTest::newRow("Save As: folder refusing new files") << true << "locked-folder";
    QTest::newRow("Save As: read-only file system") << true << "read-only";
    QTest::newRow("Save As: full file system") << true << "full";
    // A save that cannot make a second copy (a size limit, a full file system) writes only the
    // changed byte in place, so no file may grow at all for that write to fail.
    QTest::newRow("Save: write refused, folder refusing new files") << false << "locked-size-limit";
    QTest::newRow("Save: folder gone") << false << "missing-folder";
    QTest::newRow("Save: read-only file system") << false << "read-only";
}

void tst_TForm1::failedSaveChangesNothing()
{
    QFETCH(bool, saveAs);
    QFETCH(QString, fault);
    FileFaults faults(m_dir->path());
    // The folder where the save goes wrong: the opened file's for Save, another one for Save As.
    QString folder = faults.Folder(QStringLiteral("faulty"));
    if (fault == QLatin1String("read-only") || fault == QLatin1String("full"))
        folder = faults.SmallFileSystem(QStringLiteral("small"), "size=64k");
    if (folder.isEmpty())
        QSKIP(qPrintable(faults.SkipReason()));

    // Save As writes 100 KiB into the fault's folder; Save writes back 4 KiB.
    const QByteArray original = Counting(saveAs ? 100 * 1024 : 4096);
    const QString openedFolder = saveAs ? faults.Folder(QStringLiteral("documents")) : folder;
    const QString opened = openedFolder + QStringLiteral("/opened.nes");
    QFile file(opened);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(original) == original.size());
    file.close();
    TForm1& form = Start({opened});
    QTest::mouseClick(form.ImagePal, Qt::LeftButton, {}, QPoint(250, 63));
    QCOMPARE(form.State().ByteAt(0), uint8_t(0x3F));

    QString target = opened;
    if (saveAs && fault == QLatin1String("missing-folder"))
        target = m_dir->filePath(QStringLiteral("gone/copy.nes"));
    else if (saveAs && fault == QLatin1String("folder"))
        target = faults.Folder(QStringLiteral("faulty/copy.nes"));
    else if (saveAs)
        target = folder + QStringLiteral("/copy.nes");
    if (fault.startsWith(QLatin1String("locked")))
        QVERIFY(!faults.Lock(folder).isEmpty());
    if (fault == QLatin1String("read-only"))
        QVERIFY(faults.MakeReadOnly(folder));
    if (fault == QLatin1String("missing-folder") && !saveAs)
        QVERIFY(QDir(folder).removeRecursively());
    const QByteArray targetBefore = Contents(target);
    const Document before = Document::Of(form);

    {
        const PermissionOverrideDropped likeAnyUser;
        const FileSizeLimit limit(fault == QLatin1String("locked-size-limit") ? 0 : RLIM_INFINITY);
        QVERIFY(limit.Active());
        if (saveAs) {
            m_desktop->Answers = {target};
            form.ActFileSaveAs->trigger();
        } else {
            QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        }
    }
    QCOMPARE(m_desktop->Errors.size(), 1);
    const QString prefix = QStringLiteral("Could not save %1.\n\n").arg(target);
    QVERIFY2(m_desktop->Errors[0].startsWith(prefix) && m_desktop->Errors[0].size() > prefix.size() + 1,
             qPrintable(m_desktop->Errors[0]));
    QCOMPARE(Contents(target), targetBefore);
    // A Save As names the document's file whether or not it could write there; nothing else changes.
    Document expected = before;
    if (saveAs)
        expected.FilePath = QFile::encodeName(target);
    QVERIFY(Document::Of(form) == expected);
    VerifyResponsive(form);
}

void tst_TForm1::handlerExceptionReachesErrorBox()
{
    TForm1& form = Start();
    auto* failing = new QAction(&form);
    failing->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    form.addAction(failing);
    connect(failing, &QAction::triggered, [] { throw std::runtime_error("Disk on fire"); });
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(m_desktop->Errors, QStringList{QStringLiteral("Disk on fire.")});
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(m_desktop->Errors.size(), 2);
    QVERIFY(form.isVisible());
}

void tst_TForm1::exitClosesWithoutPrompt()
{
    TForm1& form = Start({Fixture(QStringLiteral("game.nes"), Counting(16))});
    QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!form.isVisible());
    QVERIFY(m_desktop->Errors.isEmpty());
}

void tst_TForm1::statusTextsFitTheirPanels_data()
{
    QTest::addColumn<int>("systemPixelSize");
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("the usual size") << 12 << false;
    QTest::newRow("text at 125 %") << 15 << true;
    QTest::newRow("a large desktop font") << 24 << true;
}

// The system font may be larger than the panels were drawn for; the texts then shrink to fit
// rather than run into each other or lose their last digits.
void tst_TForm1::statusTextsFitTheirPanels()
{
    QFETCH(int, systemPixelSize);
    QFETCH(bool, shrunk);
    const QFont systemFont = QApplication::font();
    QFont large = systemFont;
    large.setPixelSize(systemPixelSize);
    QApplication::setFont(large);
    TForm1& form = Start({Fixture(QStringLiteral("game.nes"), QByteArray(0x200000, '\xDD'))});
    QApplication::setFont(systemFont);
    QTest::keyClick(&form, Qt::Key_PageDown);

    for (const StatusPanel* panel : {form.StatusPanel0, form.StatusPanel1}) {
        QVERIFY(!panel->text().isEmpty());
        const int textWidth = panel->fontMetrics().horizontalAdvance(panel->text());
        QVERIFY2(panel->indent() + textWidth <= panel->width(), qPrintable(panel->text()));
    }
    QCOMPARE(form.StatusBar1->font().family(), large.family());
    QCOMPARE(QFontInfo(form.StatusBar1->font()).pixelSize() < systemPixelSize, shrunk);
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_TForm1 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TForm1.moc"

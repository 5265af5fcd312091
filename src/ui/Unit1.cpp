// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "CellGrid.h"
#include "Desktop.h"
#include "JumpDlg.h"
#include "PaletteStrip.h"
#include "ProgramIcon.h"
#include "RomFile.h"
#include "RowScrollBar.h"
#include "StartupRules.h"
#include "StatusPanel.h"
#include "StatusTexts.h"
#include "SunkenPanel.h"
#include "Unit2.h"
#include "WindowReturn.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>

#include <utility>

namespace {

QAction* Command(QWidget* window, const char* category, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, window);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    if (category)
        action->setProperty("category", QString::fromLatin1(category));
    window->addAction(action);
    return action;
}

// A menu entry whose caption differs from its command's and that follows the command's enabled
// state. Only for commands without a shortcut: the entry would register it a second time.
QAction* MenuItemFor(QAction* command, const QString& caption, QObject* parent)
{
    Q_ASSERT(command->shortcut().isEmpty());
    auto* item = new QAction(caption, parent);
    item->setEnabled(command->isEnabled());
    QObject::connect(command, &QAction::changed, item, [command, item] { item->setEnabled(command->isEnabled()); });
    QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
    return item;
}

// The panels keep the widths the window was drawn for, but the system font follows the desktop's
// text scale, which the window's whole-factor scale need not match: at 125 % the window keeps its
// size while text grows by a quarter. The font keeps its family and shrinks only as far as the
// widest six-digit texts need to fit their panels, so the two texts never run into each other.
QFont StatusFont(QFont font, QSize bar)
{
    const auto fits = [bar](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        QChar widest = QLatin1Char('0');
        for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
            if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest))
                widest = digit;
        }
        const auto textFits = [&](const QString& text, int panel) {
            return metrics.horizontalAdvance(QString(text).replace(QLatin1Char('0'), widest)) + 2 * StatusTextIndent
                <= StatusPanelRect(panel, bar).width();
        };
        return textFits(CursorText(0, 0), 0) && textFits(ViewText(0, 0), 1);
    };
    if (fits(font))
        return font;
    const auto pixelSize = SmallerStatusPixelSize(QFontInfo(font).pixelSize(), [&font, &fits](int size) {
        QFont smaller = font;
        smaller.setPixelSize(size);
        return fits(smaller);
    });
    if (pixelSize)
        font.setPixelSize(*pixelSize);
    return font;
}

} // namespace

TForm1::TForm1(Desktop& desktop, const QByteArray& executablePath, QList<QByteArray> arguments, QWidget* parent,
               PaletteLoader loadPalette)
    : QMainWindow(parent), m_desktop(desktop), m_arguments(std::move(arguments))
{
    CreateControls();
    CreateActions();
    CreateMenus();
    ConnectControls();
    // Every other handler runs under TApplication's catch, but this one runs before the event
    // loop does; it fails the same way, with the error box, and the program carries on.
    try {
        FormCreate(executablePath, loadPalette);
    } catch (...) {
        m_desktop.ShowError(nullptr, HandlerErrorText(std::current_exception()));
    }
    UpdateActions();
    SearchDlg = new TSearchDlg(ImageListHex, m_palette, this);
    JumpDialog = new TJumpDialog(this);
    WindowReturn::Watch();
}

// The dialogs go first, while the label sheet they draw with is still there. Then the window hides,
// as a dialog does before it goes: its pictures take presses, from a screen reader too, only while
// they are shown, and its handlers must not run while its parts are destroyed.
TForm1::~TForm1()
{
    delete std::exchange(SearchDlg, nullptr);
    delete std::exchange(JumpDialog, nullptr);
    hide();
}

void TForm1::CreateControls()
{
    setWindowTitle(QString::fromLatin1(ProgramName));
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font;
    font.setFamilies({QStringLiteral("MS PGothic"), QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    setFont(font);
    setAcceptDrops(true);
    move(192, 107);

    auto* client = new QWidget(this);
    client->setFixedSize(277, 369);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    PanelNesRomData = SunkenPanel(client, {0, 0, 277, 260});
    ImageRom = new CellGrid(PanelNesRomData);
    ImageRom->move(SunkenBorder, SunkenBorder);
    ImageRom->setAccessibleName(QStringLiteral("Cell grid"));
    ScrollBarRom = new RowScrollBar(PanelNesRomData);
    ScrollBarRom->setAccessibleName(QStringLiteral("Position in the file"));
    ScrollBarRom->setGeometry(PanelNesRomData->width() - SunkenBorder - 16, SunkenBorder, 16, 256);

    PanelFormBottom = new QFrame(client);
    PanelFormBottom->setGeometry(0, 264, 277, 105);
    PanelNesPalette = SunkenPanel(PanelFormBottom, {8, 8, 260, 68});
    ImagePal = new PaletteStrip(false, PanelNesPalette);
    ImagePal->move(SunkenBorder, SunkenBorder);
    ImagePal->setAccessibleName(QStringLiteral("Palette"));

    StatusBar1 = new QStatusBar(PanelFormBottom);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 86, 277, 19);
    StatusBar1->setFont(StatusFont(QApplication::font(), StatusBar1->size()));
    StatusPanel0 = new StatusPanel(StatusBar1);
    StatusPanel0->setAccessibleDescription(QStringLiteral("Address and value of the selected byte"));
    StatusPanel1 = new StatusPanel(StatusBar1);
    StatusPanel1->setAccessibleDescription(QStringLiteral("First address shown, and the file's size"));
    // Not added to the bar's own layout, which puts a lead before the first panel and gaps between
    // them: the panels cover the bar exactly, with their texts a little in from their left edges.
    StatusPanel0->setGeometry(StatusPanelRect(0, StatusBar1->size()));
    StatusPanel1->setGeometry(StatusPanelRect(1, StatusBar1->size()));
    StatusPanel0->setIndent(StatusTextIndent);
    StatusPanel1->setIndent(StatusTextIndent);
}

void TForm1::CreateActions()
{
    ActFileOpen = Command(this, "File", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    ActFileSave = Command(this, "File", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    ActFileSaveAs = Command(this, "File", QStringLiteral("Save &As..."), {});
    ActFileExit = Command(this, "File", QStringLiteral("E&xit"), QKeySequence(Qt::ALT | Qt::Key_F4));
    ActJump = Command(this, "Address", QStringLiteral("&Jump to..."), QKeySequence(Qt::CTRL | Qt::Key_J));
    ActFind = Command(this, "Address", QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    ActFindPrev = Command(this, "Address", QStringLiteral("Find &previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    ActFindNext = Command(this, "Address", QStringLiteral("Find &next"), QKeySequence(Qt::Key_F3));
    ActHelpIndex = Command(this, "Help", QStringLiteral("&Index"), QKeySequence(Qt::Key_F1));
    // Index has no handler behind it.
    ActHelpIndex->setEnabled(false);
    ActHelpUpdate = Command(this, "Help", QStringLiteral("&Update"), {});
    ActHelpAbout = Command(this, "Help", QStringLiteral("About..."), {});
    ActAddrUp = Command(this, nullptr, QStringLiteral("Address Up"), QKeySequence(Qt::Key_Up));
    ActAddrDown = Command(this, nullptr, QStringLiteral("Address Down"), QKeySequence(Qt::Key_Down));
    ActAddrPgUp = Command(this, nullptr, QStringLiteral("Address PgUp"), QKeySequence(Qt::Key_PageUp));
    ActAddrPgDn = Command(this, nullptr, QStringLiteral("Address PgDn"), QKeySequence(Qt::Key_PageDown));

    connect(ActFileOpen, &QAction::triggered, this, &TForm1::ActFileOpenExecute);
    connect(ActFileSave, &QAction::triggered, this, &TForm1::ActFileSaveExecute);
    connect(ActFileSaveAs, &QAction::triggered, this, &TForm1::ActFileSaveAsExecute);
    connect(ActFileExit, &QAction::triggered, this, &TForm1::ActFileExitExecute);
    connect(ActJump, &QAction::triggered, this, &TForm1::ActJumpExecute);
    connect(ActFind, &QAction::triggered, this, &TForm1::ActFindExecute);
    connect(ActFindPrev, &QAction::triggered, this, &TForm1::ActFindPrevExecute);
    connect(ActFindNext, &QAction::triggered, this, &TForm1::ActFindNextExecute);
    connect(ActHelpUpdate, &QAction::triggered, this, &TForm1::ActHelpUpdateExecute);
    connect(ActHelpAbout, &QAction::triggered, this, &TForm1::ActHelpAboutExecute);
    connect(ActAddrUp, &QAction::triggered, this, [this] { ActAddrExecute(AddressCommand::Up); });
    connect(ActAddrDown, &QAction::triggered, this, [this] { ActAddrExecute(AddressCommand::Down); });
    connect(ActAddrPgUp, &QAction::triggered, this, [this] { ActAddrExecute(AddressCommand::PageUp); });
    connect(ActAddrPgDn, &QAction::triggered, this, [this] { ActAddrExecute(AddressCommand::PageDown); });
}

void TForm1::ConnectControls()
{
    connect(ImageRom, &CellGrid::ByteChosen, this, &TForm1::ImageRomMouseMove);
    connect(ImageRom, &CellGrid::StepTyped, this, &TForm1::ImageRomStep);
    connect(ImageRom, &CellGrid::ColourTyped, this, &TForm1::StoreColourByKey);
    connect(ImagePal, &PaletteStrip::ColourPicked, this, &TForm1::ImagePalPick);
    connect(ImagePal, &PaletteStrip::ColourKeyed, this, &TForm1::StoreColourByKey);
    connect(ScrollBarRom, &RowScrollBar::PositionChanged, this, &TForm1::ScrollBarRomChange);
    ScrollBarRom->installEventFilter(this);
}

void TForm1::CreateMenus()
{
    MenuFile = menuBar()->addMenu(QStringLiteral("&File"));
    MenuFile->addAction(ActFileOpen);
    MenuFile->addAction(ActFileSave);
    MenuFile->addAction(ActFileSaveAs);
    MenuFile->addSeparator();
    MenuFile->addAction(ActFileExit);

    // F is taken by File, so the Find menu answers to I.
    MenuFind = menuBar()->addMenu(QStringLiteral("F&ind"));
    MenuFind->addAction(ActJump);
    MenuFind->addSeparator();
    MenuFind->addAction(ActFind);
    MenuFind->addAction(ActFindPrev);
    MenuFind->addAction(ActFindNext);

    MenuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    // The command itself, so that the menu shows F1 beside it and screen readers read F1 as its
    // key rather than as part of its name.
    ActHelpIndex->setText(QStringLiteral("&Index..."));
    MenuHelp->addAction(ActHelpIndex);
    MenuHelp->addSeparator();
    MenuHelp->addAction(MenuItemFor(ActHelpUpdate, QStringLiteral("&Update..."), MenuHelp));
    MenuHelp->addSeparator();
    ActHelpAbout->setText(QStringLiteral("&About..."));
    MenuHelp->addAction(ActHelpAbout);
    menuBar()->setFont(QApplication::font());
}

// The one place that decides which commands are available.
void TForm1::UpdateActions()
{
    const bool hasData = m_state.HasData();
    ActFileSave->setEnabled(hasData);
    ActFileSaveAs->setEnabled(hasData);
    ActJump->setEnabled(hasData);
    ActFind->setEnabled(hasData);
    ActFindPrev->setEnabled(SearchPattern.has_value());
    ActFindNext->setEnabled(SearchPattern.has_value());
}

// The caption names the open file and doubles as the application title, which captions the boxes.
void TForm1::ShowCaption(const QString& caption)
{
    setWindowTitle(LiteralWindowTitle(caption));
    m_desktop.SetApplicationTitle(caption);
}

void TForm1::FormCreate(const QByteArray& executablePath, const PaletteLoader& loadPalette)
{
    m_view = EditorView{};
    m_document.Clear();
    m_palette = PaletteTable{};
    SearchPattern.reset();
    loadPalette(PaletteFilePath(executablePath), m_palette);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Restoring from the task bar is a spontaneous show; only the first real showing sets up.
    if (!event->spontaneous() && !m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    ImageRom->FillRect(ImageRom->rect(), Rgb{});
    ImageRom->RepaintNow();
    DrawPalette();
    UpdateActions();
    // Opened once the window is on the screen, which the show event comes before: a file on a
    // slow or stalled folder then shows the window with its progress, never no window at all.
    if (const auto path = ArgumentToOpen(m_arguments))
        QMetaObject::invokeMethod(this, [this, path = *path] { OpenRom(path); }, Qt::QueuedConnection);
}

void TForm1::ActFileExitExecute()
{
    close();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "EditorState.h"
#include "EditorView.h"
#include "GridAnnouncement.h"
#include "GridGeometry.h"
#include "HexLabelSheet.h"
#include "KeyCommands.h"
#include "PaletteTable.h"
#include "PatternSearch.h"
#include "RomDocument.h"
#include "RomFile.h"
#include "SaveAnnouncement.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>

class CellGrid;
class Desktop;
class PaletteStrip;
class QAction;
class QFrame;
class QMenu;
class QStatusBar;
class RowScrollBar;
class StatusPanel;
class TJumpDialog;
class TSearchDlg;

// The main window: the cell grid with its scroll bar above, the palette strip and status bar
// below. It owns the document and the palette and repaints explicitly after every change.
class TForm1 final : public QMainWindow {
    Q_OBJECT
public:
    // The executable's path and the arguments are native bytes, as the system gave them.
    // The palette loader reads the palette file at start-up; tests stand in for it to make
    // start-up fail.
    using PaletteLoader = std::function<bool(const QByteArray& path, PaletteTable& table)>;

    TForm1(Desktop& desktop, const QByteArray& executablePath, QList<QByteArray> arguments, QWidget* parent = nullptr,
           PaletteLoader loadPalette = LoadPaletteFile);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    [[nodiscard]] const EditorState& State() const { return m_document.State(); }
    [[nodiscard]] const EditorView& View() const { return m_view; }
    [[nodiscard]] const RomDocument& Document() const { return m_document; }
    [[nodiscard]] const PaletteTable& Palette() const { return m_palette; }

    bool OpenRom(const QByteArray& path);

    QFrame* PanelNesRomData = nullptr;
    CellGrid* ImageRom = nullptr;
    RowScrollBar* ScrollBarRom = nullptr;
    QFrame* PanelFormBottom = nullptr;
    QFrame* PanelNesPalette = nullptr;
    PaletteStrip* ImagePal = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    StatusPanel* StatusPanel0 = nullptr;
    StatusPanel* StatusPanel1 = nullptr;

    QAction* ActFileOpen = nullptr;
    QAction* ActFileSave = nullptr;
    QAction* ActFileSaveAs = nullptr;
    QAction* ActFileExit = nullptr;
    QAction* ActJump = nullptr;
    QAction* ActFind = nullptr;
    QAction* ActFindPrev = nullptr;
    QAction* ActFindNext = nullptr;
    QAction* ActHelpIndex = nullptr;
    QAction* ActHelpUpdate = nullptr;
    QAction* ActHelpAbout = nullptr;
    QAction* ActAddrUp = nullptr;
    QAction* ActAddrDown = nullptr;
    QAction* ActAddrPgUp = nullptr;
    QAction* ActAddrPgDn = nullptr;

    QMenu* MenuFile = nullptr;
    QMenu* MenuFind = nullptr;
    QMenu* MenuHelp = nullptr;

    HexLabelSheet ImageListHex;
    TSearchDlg* SearchDlg = nullptr;
    TJumpDialog* JumpDialog = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateActions();
    void CreateMenus();
    void ConnectControls();
    void UpdateActions();
    void ShowCaption(const QString& caption);

    void FormCreate(const QByteArray& executablePath, const PaletteLoader& loadPalette);
    void FormShow();

    void DrawRom();
    void DrawPalette();
    // What a press or a drag over the grid chose.
    void ImageRomMouseMove(int32_t address, bool sameAsLast);
    void ImagePalPick(uint8_t swatch);
    void StoreColourByKey(uint8_t swatch);
    void ShowCursorText();
    void SayGridNews();
    void TellOutcome(const QString& note, const QString& ifUnchanged, const std::function<void()>& command);
    // Left, Right, Home and End on the grid select, as a click would.
    void ImageRomStep(SquareStep step);
    void MoveCursorByKey(int32_t address);

    void UpdateScrollRange();
    void ScrollBarRomChange();
    void ScrollTo(int position);
    // Up, Down, Page Up and Page Down all move the view by their step through the scroll bar.
    void ActAddrExecute(AddressCommand command);
    void MoveViewToCursor();

    void ActJumpExecute();
    void ActFindExecute();
    void ActFindNextExecute();
    void ActFindPrevExecute();
    void ShowFound(std::optional<int32_t> match, bool forward);

    void OpenWithShell(const QString& target);
    void ActHelpUpdateExecute();
    void ActHelpAboutExecute();

    void ActFileOpenExecute();
    void ActFileSaveExecute();
    void ActFileSaveAsExecute();
    void ActFileExitExecute();
    // Shows the error box when the save failed; nothing when the user cancelled it.
    std::optional<RomWriteResult> SaveTo(const QByteArray& path, const std::optional<FileOrigin>& origin);
    void AnnounceSaved(SaveCommand command, bool written);

    Desktop& m_desktop;
    QList<QByteArray> m_arguments;
    EditorView m_view;
    RomDocument m_document;
    // The document as the handlers read it; they change it only through m_document.
    const EditorState& m_state = m_document.State();
    PaletteTable m_palette;
    // What Find next and Find previous look for, since the search dialog last closed with Search.
    std::optional<PatternBytes> SearchPattern;
    QByteArray m_lastOpenChoice;
    QByteArray m_lastSaveChoice;
    QStringList m_shellTargetsOpening;
    bool m_shown = false;
    // What screen readers were last told the grid shows; empty again with every file opened.
    std::optional<GridShown> m_gridShown;
    // What the screen reader hears before the grid's news of the command running now, and whether
    // that command's changes were told.
    QString m_gridNote;
    bool m_gridTold = false;
};

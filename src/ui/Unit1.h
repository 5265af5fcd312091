// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "ColourNumberEntry.h"
#include "EditorState.h"
#include "EditorView.h"
#include "GridAnnouncement.h"
#include "GridGeometry.h"
#include "HexLabelSheet.h"
#include "PaletteTable.h"
#include "RomDocument.h"
#include "RomFile.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>

class Desktop;
class ImageWidget;
class KeyboardFocusShown;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class RowScrollBar;
class StripKeys;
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

    [[nodiscard]] const EditorState& State() const { return m_document.State(); }
    [[nodiscard]] const EditorView& View() const { return m_view; }
    [[nodiscard]] const RomDocument& Document() const { return m_document; }
    [[nodiscard]] const PaletteTable& Palette() const { return m_palette; }

    bool OpenRom(const QByteArray& path);

    QFrame* PanelNesRomData = nullptr;
    ImageWidget* ImageRom = nullptr;
    RowScrollBar* ScrollBarRom = nullptr;
    QFrame* PanelFormBottom = nullptr;
    QFrame* PanelNesPalette = nullptr;
    ImageWidget* ImagePal = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;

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
    StripKeys* ImagePalKeys = nullptr;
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
    void CreateAccessibility();
    void ShowCaption(const QString& caption);

    void FormCreate(const QByteArray& executablePath, const PaletteLoader& loadPalette);
    void FormShow();

    void DrawRom();
    void DrawPalette();
    void ImageRomMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImageRomMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void ImageRomMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImagePalPick(uint8_t swatch);
    void ShowCursorText();
    void ShowGridFocus();
    void AnnounceGrid();
    // The grid's keys: Left, Right, Home and End select, two hexadecimal digits store a colour.
    bool ImageRomKeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void SelectByKey(int32_t address);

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
    void ShowFound(std::optional<int32_t> match);

    void OpenWithShell(const QString& target);
    void ActHelpUpdateExecute();
    void ActHelpAboutExecute();

    void ActFileOpenExecute();
    void ActFileSaveExecute();
    void ActFileSaveAsExecute();
    void ActFileExitExecute();
    // Shows the error box when the save failed; nothing when the user cancelled it.
    std::optional<RomWriteResult> SaveTo(const QByteArray& path, const std::optional<FileOrigin>& origin);

    Desktop& m_desktop;
    QList<QByteArray> m_arguments;
    // Declared before the document so that it outlives it: whatever still reads the document while
    // the window is torn down finds the view it was drawn with.
    EditorView m_view;
    RomDocument m_document;
    // The document as the handlers read it; they change it only through m_document.
    const EditorState& m_state = m_document.State();
    PaletteTable m_palette;
    bool SearchActive = false;
    const std::array<uint8_t, 4>* SearchPattern = nullptr;
    QByteArray m_lastOpenChoice;
    QByteArray m_lastSaveChoice;
    QStringList m_shellTargetsOpening;
    bool m_shown = false;
    ColourNumberEntry m_gridDigits;
    KeyboardFocusShown* m_gridFocusShown = nullptr;
    // What screen readers were last told the grid shows; empty again with every file opened.
    std::optional<GridShown> m_gridShown;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "EditorState.h"
#include "GridGeometry.h"
#include "HexLabelSheet.h"
#include "PaletteTable.h"

#include <QMainWindow>

#include <array>
#include <optional>

class Desktop;
class ImageWidget;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;
class TJumpDialog;
class TSearchDlg;

// The main window: the cell grid with its scroll bar above, the palette strip and status bar
// below. It owns the document and the palette and repaints explicitly after every change.
class TForm1 final : public QMainWindow {
    Q_OBJECT
public:
    TForm1(Desktop& desktop, const QString& executablePath, QStringList arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    [[nodiscard]] const EditorState& State() const { return m_state; }
    [[nodiscard]] const PaletteTable& Palette() const { return m_palette; }

    bool OpenRom(const QString& path);

    QFrame* PanelNesRomData = nullptr;
    ImageWidget* ImageRom = nullptr;
    QScrollBar* ScrollBarRom = nullptr;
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
    TSearchDlg* SearchDlg = nullptr;
    TJumpDialog* JumpDialog = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateActions();
    void CreateMenus();
    void ConnectControls();
    void UpdateActions();

    void FormCreate(const QString& executablePath);
    void FormShow();

    void DrawRom();
    void DrawPalette();
    void ImageRomMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImageRomMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void ImageRomMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImagePalMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImagePalMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void ImagePalMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ShowCursorText();

    void UpdateScrollRange();
    void UpdateScrollPage();
    void ScrollBarRomScroll(int action);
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
    bool SaveTo(const QString& path);

    Desktop& m_desktop;
    QStringList m_arguments;
    EditorState m_state;
    PaletteTable m_palette;
    bool SearchActive = false;
    const std::array<uint8_t, 4>* SearchPattern = nullptr;
    QString m_lastOpenChoice;
    QString m_lastSaveChoice;
    QStringList m_shellTargetsOpening;
    bool m_shown = false;
};

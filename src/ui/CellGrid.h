// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "ColourNumberEntry.h"
#include "EditorState.h"
#include "GridAnnouncement.h"
#include "ImageWidget.h"
#include "KeyCommands.h"
#include "PaletteTable.h"

#include <array>
#include <cstdint>
#include <optional>

class KeyboardFocusShown;

// The cell grid: one page of the file as 16 rows of 16 cells, each byte in the colour it selects,
// the selected byte framed and labelled. It keeps what it painted, so that a screen reader is told
// what the screen shows, and it turns the mouse and its own keys into what they mean: a byte chosen
// (against the one the mouse or a key chose last), a step (Left, Right, Home, End) and a colour
// number typed as two digits. While a first digit waits, a ring inside the frame shows it; while the
// selected byte is off the page, or there is none, a ring along the edge shows the keyboard focus,
// once the keyboard has been used there.
class CellGrid final : public ImageWidget {
    Q_OBJECT
public:
    explicit CellGrid(QWidget* parent);
    ~CellGrid() override;
    CellGrid(const CellGrid&) = delete;
    CellGrid& operator=(const CellGrid&) = delete;

    // Paints the page of state that starts at viewAddress; cells past the end of the data are black.
    void ShowPage(const EditorState& state, int32_t viewAddress, const PaletteTable& palette,
                  const HexLabelSheet& labels);
    // Where a screen reader is to be after a repaint: on the cell the announcement names, the cells
    // renewed first where they show a new page; and the selected byte may have moved.
    void FollowForScreenReader(const std::optional<GridAnnouncement>& announcement);

    // The byte the mouse or a key chose last. A press on it selects it without repainting, and
    // whoever selects by key sets it.
    int32_t LastCursorAddress = -1;

    [[nodiscard]] int SquareCount() const override;
    [[nodiscard]] QString SquareName(int cell) const override;
    // The selected byte, on the page or scrolled away; nothing where there is none.
    [[nodiscard]] QString WhereText() const override;

signals:
    // A press or drag chose the byte at address; sameAsLast when it is LastCursorAddress.
    void ByteChosen(int32_t address, bool sameAsLast);
    void StepTyped(SquareStep step);
    void ColourTyped(uint8_t colour);

protected:
    void SquarePointed(int cell) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Page {
        bool Painted = false;
        int32_t ViewAddress = 0;
        int32_t DataSize = 0;
        std::array<uint8_t, PageBytes> Bytes{};
        std::optional<int32_t> Cursor;
        uint8_t CursorValue = 0;
        // The colours the page was painted in, which its cells are named by.
        PaletteTable Palette;
    };

    bool TakeKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void ShowRing();

    Page m_page;
    ColourNumberEntry m_digits;
    KeyboardFocusShown* m_focusShown = nullptr;
};

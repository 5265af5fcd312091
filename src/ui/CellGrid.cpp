// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "CellGrid.h"

#include "GridGeometry.h"
#include "KeyboardFocusShown.h"
#include "SquareNames.h"
#include "StripKeys.h"

#include <QKeyEvent>

#include <vector>

CellGrid::CellGrid(QWidget* parent) : ImageWidget(ImageRomWidth, ImageRomHeight, parent)
{
    // With the focus in the grid a screen reader has a place to speak the selected byte from.
    setFocusPolicy(Qt::StrongFocus);
    m_focusShown = new KeyboardFocusShown(*this);
    connect(m_focusShown, &KeyboardFocusShown::Changed, this, &CellGrid::ShowRing);
}

// The focus leaves while the grid is whole, so that its ring follows it, as it does everywhere else.
CellGrid::~CellGrid()
{
    if (hasFocus())
        clearFocus();
}

void CellGrid::ShowPage(const EditorState& state, int32_t viewAddress, const PaletteTable& palette,
                        const HexLabelSheet& labels)
{
    Page page{true, viewAddress, state.DataSize, {}, std::nullopt, 0, palette};
    std::array<Rgb, PageBytes> colours;
    for (int32_t cell = 0; cell < PageBytes; ++cell) {
        // Cells past the end of a short file have no byte to show.
        const auto address = GridCellAddress(viewAddress, state.DataSize, cell);
        page.Bytes[size_t(cell)] = address ? state.ByteAt(*address) : 0;
        colours[size_t(cell)] = address ? CellColour(palette, page.Bytes[size_t(cell)]) : Rgb{};
    }
    FillSquares(colours, CellPixels);
    const auto value = state.CursorByte();
    if (value) {
        page.Cursor = state.CursorAddress;
        page.CursorValue = *value;
    }
    const auto cell = value ? CursorCell(viewAddress, state.CursorAddress) : std::nullopt;
    if (cell)
        MarkSquare(labels, *cell, *value);

    // On the same page a changed byte renames its cell; another page is the window's to tell.
    std::vector<int> renamed;
    if (m_page.Painted && m_page.ViewAddress == viewAddress && m_page.DataSize == state.DataSize) {
        for (int i = 0; i < PageBytes; ++i) {
            if (m_page.Bytes[size_t(i)] != page.Bytes[size_t(i)])
                renamed.push_back(i);
        }
    }
    m_page = page;
    SetFramedSquare(cell);
    RepaintNow();
    ShowRing();
    for (const int renamedCell : renamed)
        emit SquareRenamed(renamedCell);
}

void CellGrid::FollowForScreenReader(const std::optional<GridAnnouncement>& announcement)
{
    if (announcement) {
        if (announcement->NewPage)
            emit SquaresRenewed();
        SetFocusSquare(announcement->Cell);
    }
    // Also when the selected byte lies off the page, where it changes unseen: the grid's description
    // names it all the same.
    emit FrameMoved();
}

int CellGrid::SquareCount() const
{
    return PageBytes;
}

QString CellGrid::SquareName(int cell) const
{
    if (!m_page.Painted || cell < 0 || cell >= PageBytes)
        return PastTheEndName();
    return GridCellName(m_page.ViewAddress, m_page.DataSize, cell, m_page.Bytes[size_t(cell)], m_page.Palette);
}

QString CellGrid::WhereText() const
{
    return m_page.Cursor ? CellName(*m_page.Cursor, m_page.CursorValue, m_page.Palette) : QString();
}

// The address is the one the page shows, so it always names a byte of the data. It is compared with
// the last address chosen, not with what is framed: after a jump or a find, pressing the previously
// chosen cell moves the selection without repainting.
void CellGrid::SquarePointed(int cell)
{
    const auto address = m_page.Painted ? GridCellAddress(m_page.ViewAddress, m_page.DataSize, cell) : std::nullopt;
    if (!address)
        return;
    const bool sameAsLast = *address == LastCursorAddress;
    LastCursorAddress = *address;
    emit ByteChosen(*address, sameAsLast);
}

// The window's commands (Up, Page Down, F3) reach the grid only as a shortcut override, and forget
// a lone first digit there.
bool CellGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_digits.Notice(key->key(), key->modifiers(), key->text());
        ShowRing();
    }
    return ImageWidget::event(event);
}

void CellGrid::keyPressEvent(QKeyEvent* event)
{
    if (TakeKey(event->key(), event->modifiers(), event->text())) {
        m_focusShown->KeyUsed();
        ShowRing();
        return;
    }
    ImageWidget::keyPressEvent(event);
}

void CellGrid::focusOutEvent(QFocusEvent* event)
{
    m_digits.Cancel();
    ShowRing();
    ImageWidget::focusOutEvent(event);
}

void CellGrid::mousePressEvent(QMouseEvent* event)
{
    m_digits.Cancel();
    ShowRing();
    ImageWidget::mousePressEvent(event);
}

// A lone first digit waits for its second, whatever the pause.
bool CellGrid::TakeKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Without a selected byte there is no colour to store, and nothing to refuse.
    if (!m_page.Cursor && HexDigitTyped(text, modifiers))
        return true;
    const ColourKey typed = TypeColourKey(m_digits, *this, key, modifiers, text);
    if (typed.Colour)
        emit ColourTyped(*typed.Colour);
    if (typed.Taken)
        return true;
    const auto step = StepForKey(key, modifiers, false);
    if (!step)
        return false;
    emit StepTyped(*step);
    return true;
}

void CellGrid::ShowRing()
{
    const auto cell = FramedSquare();
    std::optional<QRect> ring;
    if (!cell && m_focusShown->Visible())
        ring = rect();
    else if (cell && m_digits.Waiting())
        ring = KeyboardFocusRing(*cell);
    ShowKeyboardFocus(ring);
}

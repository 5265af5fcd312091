// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "ImageWidget.h"
#include "KeyboardFocusShown.h"
#include "PaletteStrip.h"
#include "SquareNames.h"
#include "StatusTexts.h"
#include "StripKeys.h"

#include <QLabel>

void TForm1::DrawRom()
{
    if (!m_state.HasData())
        return;
    m_view.ViewAddress = ClampedView(m_view.ViewAddress, m_state.DataSize);
    std::array<Rgb, PageBytes> colours;
    for (int32_t cell = 0; cell < PageBytes; ++cell) {
        // Cells past the end of a short file have no byte to show.
        const auto address = GridCellAddress(m_view.ViewAddress, m_state.DataSize, cell);
        colours[size_t(cell)] = address ? CellColour(m_palette, m_state.ByteAt(*address)) : Rgb{};
    }
    ImageRom->FillSquares(colours, CellPixels);
    const auto value = m_state.CursorByte();
    const auto cell = value ? CursorCell(m_view.ViewAddress, m_state.CursorAddress) : std::nullopt;
    if (cell)
        MarkSquare(*ImageRom, ImageListHex, *cell, *value);
    ImageRom->SetSelectedSquare(cell);
    ImageRom->RepaintNow();
    ShowGridFocus();
    ShowCursorText();
    AnnounceGrid();
}

// The selected byte's frame shows a keyboard user where the focus is, with a ring inside it while
// a first digit waits for its second; while the byte lies off the page, or there is none, a ring
// along the grid's edge shows the focus.
void TForm1::ShowGridFocus()
{
    const auto cell = m_state.CursorByte() ? CursorCell(m_view.ViewAddress, m_state.CursorAddress) : std::nullopt;
    std::optional<QRect> ring;
    if (!cell && m_gridFocusShown->Visible())
        ring = ImageRom->rect();
    else if (cell && m_gridDigits.Waiting())
        ring = KeyboardFocusRing(*cell);
    ImageRom->ShowKeyboardFocus(ring);
}

// An empty file has no byte under the cursor, so there is nothing to describe.
void TForm1::ShowCursorText()
{
    const auto value = m_state.CursorByte();
    StatusPanel0->setText(value ? CursorText(m_state.CursorAddress, *value) : QString());
}

void TForm1::ImageRomMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    m_view.RomDragging = button == Qt::LeftButton ? 1 : 0;
    ImageRomMouseMove(shift, x, y);
}

void TForm1::ImageRomMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    m_view.RomDragging = 0;
}

void TForm1::ImageRomMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (!m_state.HasData() || m_view.RomDragging != 1)
        return;
    const auto address = AddressUnderPixel(m_view.ViewAddress, m_state.DataSize, x, y);
    if (!address)
        return;
    m_document.Select(*address);
    // Compared with the last address the mouse chose, not with what is framed: after a jump or a
    // find, pressing the previously chosen cell moves the cursor without repainting.
    if (*address != m_view.LastCursorAddress) {
        DrawRom();
        DrawPalette();
    }
    m_view.LastCursorAddress = *address;
}

void TForm1::DrawPalette()
{
    PaintSwatches(*ImagePal, m_palette);
    const auto swatch = SwatchOfByte(m_state.CursorByte());
    if (swatch)
        MarkSquare(*ImagePal, ImageListHex, *swatch, *swatch);
    ImagePal->SetSelectedSquare(swatch);
    ImagePal->RepaintNow();
    ImagePal->NoteSelectionMoved();
}

// What a pick on the strip does here; the press, drag and release are shared with the search dialog.
void TForm1::ImagePalPick(uint8_t swatch)
{
    if (!m_document.StoreAtCursor(swatch))
        return;
    DrawRom();
    DrawPalette();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "CellGrid.h"
#include "CommandNotes.h"
#include "PaletteStrip.h"
#include "ScreenReader.h"
#include "StatusPanel.h"
#include "StatusTexts.h"

void TForm1::DrawRom()
{
    if (!m_state.HasData())
        return;
    m_view.ViewAddress = ClampedView(m_view.ViewAddress, m_state.DataSize);
    ImageRom->ShowPage(m_state, m_view.ViewAddress, m_palette, ImageListHex);
    ShowCursorText();
    SayGridNews();
}

// An empty file has no byte under the cursor, so there is nothing to describe.
void TForm1::ShowCursorText()
{
    const auto value = m_state.CursorByte();
    if (value)
        StatusPanel0->Show(CursorText(m_state.CursorAddress, *value),
                           CursorSpokenText(m_state.CursorAddress, *value, m_palette));
    else
        StatusPanel0->Show({}, {});
}

// The grid compared the byte with the one it chose last: after a jump or a find, pressing the
// previously chosen cell moves the cursor without repainting.
void TForm1::ImageRomMouseMove(int32_t address, bool sameAsLast)
{
    m_document.MoveCursor(address);
    if (sameAsLast)
        return;
    DrawRom();
    DrawPalette();
}

void TForm1::DrawPalette()
{
    ImagePal->ShowColours(m_palette, ImageListHex, m_state.CursorByte());
}

// What a pick on the strip does here, by the mouse or the keys, and two digits typed on the grid.
void TForm1::ImagePalPick(uint8_t swatch)
{
    if (!m_document.StoreAtCursor(swatch))
        return;
    DrawRom();
    DrawPalette();
}

// A key stores one colour at a time, so one the byte already holds is worth a word; a drag over
// one colour stores it once and passes over it silently.
void TForm1::StoreColourByKey(uint8_t swatch)
{
    if (m_state.CursorByte() == swatch)
        ScreenReader::Voice().Say(*ImageRom, SameColourNote(swatch, m_palette));
    else
        ImagePalPick(swatch);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "CellGrid.h"
#include "CommandNotes.h"

// Up, Down, Page Up and Page Down never get here: they are the window's commands, taken before the
// focused control sees them.
void TForm1::ImageRomStep(SquareStep step)
{
    if (!m_state.CursorByte())
        return;
    const auto address = CursorAfterStep(m_view.ViewAddress, m_state.DataSize, m_state.CursorAddress, step);
    TellOutcome({}, StepUnchangedNote(step), [this, address] {
        if (address)
            MoveCursorByKey(*address);
    });
}

// A selection by key is a selection as by the mouse, with the view following it as after a jump.
// The mouse compares with the byte chosen last, so a press on the byte left behind selects it again.
void TForm1::MoveCursorByKey(int32_t address)
{
    m_document.MoveCursor(address);
    ImageRom->LastCursorAddress = address;
    MoveViewToCursor();
    DrawPalette();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "ImageWidget.h"
#include "KeyCommands.h"
#include "ScreenReader.h"
#include "StripKeys.h"

// Up, Down, Page Up and Page Down never get here: they are the window's commands, taken before the
// focused control sees them. A lone first digit waits for its second, whatever the pause.
bool TForm1::ImageRomKeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Without a selected byte there is no colour to store, and nothing to refuse.
    if (!m_state.CursorByte() && HexDigitTyped(text, modifiers))
        return true;
    switch (m_gridDigits.Key(key, modifiers, text)) {
    case ColourNumberEntry::Outcome::NoDigit:
        break;
    case ColourNumberEntry::Outcome::Waiting:
        ShowGridFocus();
        ScreenReader::Voice().Say(*ImageRom, m_gridDigits.WaitingText());
        return true;
    case ColourNumberEntry::Outcome::Refused:
        RefuseColourNumber(*ImageRom);
        ShowGridFocus();
        return true;
    case ColourNumberEntry::Outcome::Complete:
        ImagePalPick(m_gridDigits.Value());
        return true;
    }
    const auto step = StepForKey(key, modifiers, false);
    if (!step)
        return false;
    if (const auto address = SelectionAfterStep(m_view.ViewAddress, m_state.DataSize, m_state.CursorAddress, *step))
        SelectByKey(*address);
    return true;
}

// A selection by key is a selection as by the mouse, with the view following it as after a jump.
// The mouse compares with the byte chosen last, so a press on the byte left behind selects it again.
void TForm1::SelectByKey(int32_t address)
{
    m_document.Select(address);
    m_view.LastCursorAddress = address;
    MoveViewToCursor();
    DrawPalette();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "ImageWidget.h"
#include "KeyCommands.h"
#include "SquareNames.h"
#include "accessible/ScreenReaderAnnouncement.h"

#include <QApplication>

// Up, Down, Page Up and Page Down never get here: they are the window's commands, taken before the
// focused control sees them. A lone first digit waits for its second, whatever the pause; any
// other key forgets it.
bool TForm1::ImageRomKeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (IsModifierKey(key))
        return false;
    if (const auto digit = HexDigitTyped(text, modifiers)) {
        if (!m_state.CursorByte())
            return true;
        switch (m_gridDigits.Type(*digit)) {
        case ColourNumberEntry::Outcome::Waiting:
            break;
        case ColourNumberEntry::Outcome::Refused:
            QApplication::beep();
            AnnounceToScreenReader(*ImageRom, NoSuchColourText());
            break;
        case ColourNumberEntry::Outcome::Complete:
            ImagePalPick(m_gridDigits.Value());
            break;
        }
        return true;
    }
    m_gridDigits.Cancel();
    const auto step = StepForKey(key, modifiers, false);
    if (!step)
        return false;
    if (const auto address = SelectionAfterStep(m_state.ViewAddress, m_state.DataSize, m_state.CursorAddress, *step))
        SelectByKey(*address);
    return true;
}

// A selection by key is a selection as by the mouse, with the view following it as after a jump.
void TForm1::SelectByKey(int32_t address)
{
    m_document.Select(address);
    MoveViewToCursor();
    DrawPalette();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "CommandNotes.h"
#include "RowScrollBar.h"
#include "StatusPanel.h"
#include "StatusTexts.h"

#include <QEvent>

// The bar takes its page, steps and thumb limit on itself; only the range follows the data.
void TForm1::UpdateScrollRange()
{
    ScrollBarRom->SetMaximum(ScrollMaximum(m_state.DataSize));
}

void TForm1::ScrollBarRomChange()
{
    m_view.ViewAddress = ScrollBarRom->Position() * RowBytes;
    DrawRom();
    StatusPanel1->Show(ViewText(m_view.ViewAddress, m_state.DataSize),
                       ViewSpokenText(m_view.ViewAddress, m_state.DataSize));
}

// Repaints once whether or not the position changes.
void TForm1::ScrollTo(int position)
{
    ScrollBarRom->SetPosition(position);
    ScrollBarRomChange();
}

void TForm1::ActAddrExecute(AddressCommand command)
{
    TellOutcome({}, m_state.HasData() ? ViewUnchangedNote(command) : QString(), [this, command] {
        ScrollTo(AddressCommandPosition(m_view.ViewAddress, command, ScrollBarRom->Maximum()));
    });
}

// Jump and find repaint the grid and the status bar only: the palette strip deliberately keeps
// marking the colour it marked before.
void TForm1::MoveViewToCursor()
{
    m_view.ViewAddress = BringIntoView(m_view.ViewAddress, m_state.CursorAddress);
    ScrollTo(m_view.ViewAddress / RowBytes);
}

// The wheel does not scroll: the view moves only by the bar, the keys, a jump or a find.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBarRom && event->type() == QEvent::Wheel)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "CellGrid.h"
#include "CommandNotes.h"
#include "JumpAddress.h"
#include "JumpDlg.h"
#include "PatternSearch.h"
#include "ScreenReader.h"
#include "Unit2.h"

namespace {

// Both dialogs open a little below and right of the main window's corner, frame included.
const QPoint DialogOffset(32, 48);

} // namespace

void TForm1::ActJumpExecute()
{
    JumpDialog->move(pos() + DialogOffset);
    const auto address = JumpDialog->Ask(m_view.ViewAddress);
    if (!address)
        return;
    const auto cursor = JumpCursor(*address, m_state.DataSize);
    if (!cursor)
        return;
    TellOutcome(JumpNote(*address, m_state.DataSize).value_or(QString()), {}, [this, cursor] {
        m_document.MoveCursor(*cursor);
        MoveViewToCursor();
    });
}

void TForm1::ActFindExecute()
{
    SearchDlg->move(pos() + DialogOffset);
    SearchPattern = SearchDlg->Ask();
    UpdateActions();
    if (SearchPattern)
        ActFindNextExecute();
}

void TForm1::ActFindNextExecute()
{
    if (!SearchPattern || !m_state.HasData())
        return;
    ShowFound(FindNext(QByteArrayView(*m_state.RomData), m_state.CursorAddress, *SearchPattern), true);
}

void TForm1::ActFindPrevExecute()
{
    if (!SearchPattern || !m_state.HasData())
        return;
    ShowFound(FindPrevious(QByteArrayView(*m_state.RomData), m_state.CursorAddress, *SearchPattern), false);
}

// A search that finds nothing leaves cursor, view and status bar as they were; only a screen
// reader, which cannot see that nothing moved, is told.
void TForm1::ShowFound(std::optional<int32_t> match, bool forward)
{
    if (!match) {
        ScreenReader::Voice().SayOnceActive(*ImageRom, QStringLiteral("Pattern not found"));
        return;
    }
    const auto note = FindNote(forward, m_state.DataSize, m_state.CursorAddress, *match);
    TellOutcome(note.value_or(QString()), {}, [this, match] {
        m_document.MoveCursor(*match);
        MoveViewToCursor();
    });
}

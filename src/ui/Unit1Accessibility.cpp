// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "CellGrid.h"
#include "CommandNotes.h"
#include "ScreenReader.h"

// What a screen reader speaks after the grid was repainted: the one byte that matters, never its row.
void TForm1::SayGridNews()
{
    const auto value = m_state.CursorByte();
    const GridShown now{m_view.ViewAddress, value ? std::optional(m_state.CursorAddress) : std::nullopt, value};
    const auto announcement = GridAnnouncementFor(m_gridShown, now);
    const auto text = GridAnnouncementText(m_gridShown, now, m_palette);
    m_gridShown = now;
    ImageRom->FollowForScreenReader(announcement);
    if (!text)
        return;
    m_gridTold = true;
    ScreenReader::Voice().SayOnceActive(*ImageRom, m_gridNote.isEmpty() ? *text : WithNote(m_gridNote, *text));
    m_gridNote.clear();
}

// A command that did less than it was asked, or nothing, says so: note before what changed, or,
// where nothing did, note or ifUnchanged alone.
void TForm1::TellOutcome(const QString& note, const QString& ifUnchanged, const std::function<void()>& command)
{
    m_gridNote = note;
    m_gridTold = false;
    command();
    m_gridNote.clear();
    const QString& alone = note.isEmpty() ? ifUnchanged : note;
    if (!m_gridTold && !alone.isEmpty())
        ScreenReader::Voice().SayOnceActive(*ImageRom, alone);
}

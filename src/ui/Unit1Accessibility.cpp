// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "CellGrid.h"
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
    if (text)
        ScreenReader::Voice().SayOnceActive(*ImageRom, *text);
}

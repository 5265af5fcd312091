// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "ImageWidget.h"
#include "SquareNames.h"
#include "accessible/SquareTableAccessible.h"

void TForm1::CreateAccessibility()
{
    // With the focus in the grid a screen reader has a place to speak the selected byte from; the
    // keys stay the window's commands, so nothing else changes.
    ImageRom->setFocusPolicy(Qt::StrongFocus);
    ImageRom->SetSquares({PageBytes, [this](int cell) { return GridCellName(m_state, m_state.ViewAddress, cell); },
                          [this]() -> std::optional<int> {
                              if (!m_state.CursorByte())
                                  return std::nullopt;
                              return CursorCell(m_state.ViewAddress, m_state.CursorAddress);
                          }});
    // The selected byte's colour, also after a jump or a find, which leave the strip's frame where it was.
    ImagePal->SetSquares({PaletteColours, [](int swatch) { return SwatchName(static_cast<uint8_t>(swatch)); },
                          [this] { return SwatchOfByte(m_state.CursorByte()); }});
}

void TForm1::AnnounceGrid()
{
    const auto value = m_state.CursorByte();
    const GridShown now{m_state.ViewAddress, value ? std::optional(m_state.CursorAddress) : std::nullopt, value};
    const auto announcement = GridAnnouncementFor(m_gridShown, now);
    m_gridShown = now;
    if (announcement) {
        if (announcement->NewPage)
            SquareTableAccessible::Renew(*ImageRom);
        SquareTableAccessible::SyncSelection(*ImageRom);
        if (announcement->ValueOnly)
            SquareTableAccessible::Rename(*ImageRom, announcement->Cell);
        else
            SquareTableAccessible::Announce(*ImageRom, announcement->Cell);
    }
    AnnouncePalette();
}

void TForm1::AnnouncePalette()
{
    SquareTableAccessible::SyncSelection(*ImagePal);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "GridGeometry.h"
#include "ImageWidget.h"
#include "PaletteTable.h"
#include "ScreenReader.h"
#include "SquareNames.h"
#include "WindowReturn.h"

#include <QPointer>

void TForm1::CreateAccessibility()
{
    // With the focus in the grid a screen reader has a place to speak the selected byte from.
    ImageRom->setFocusPolicy(Qt::StrongFocus);
    WindowReturn::Watch();
    // The squares read the document, never the window's own fields, and find nothing once it is gone.
    const QPointer<RomDocument> document(&m_document);
    const EditorView* view = &m_view;
    ImageRom->SetSquares({PageBytes,
                          [document, view](int cell) {
                              return document ? GridCellName(document->State(), view->ViewAddress, cell)
                                              : PastTheEndName();
                          },
                          // Scrolled away or not, the selected byte is where the user is.
                          [document] {
                              const auto value = document ? document->State().CursorByte() : std::nullopt;
                              return value ? CellName(document->State().CursorAddress, *value) : QString();
                          }});
    ImagePal->SetSquares({PaletteColours, [](int swatch) { return SwatchName(static_cast<uint8_t>(swatch)); }, {}});

    // The grid's table follows the document: a changed byte renames its cell.
    const auto renameCells = [image = ImageRom, document, view](int32_t first, int32_t count) {
        for (int32_t address = first; document && address < first + count; ++address) {
            if (const auto cell = CursorCell(view->ViewAddress, address))
                image->NoteSquareRenamed(*cell);
        }
    };
    connect(&m_document, &RomDocument::BytesChanged, ImageRom, renameCells);
}

// What a screen reader speaks after the grid was repainted: the one byte that matters, never its row.
void TForm1::AnnounceGrid()
{
    const auto value = m_state.CursorByte();
    const GridShown now{m_view.ViewAddress, value ? std::optional(m_state.CursorAddress) : std::nullopt, value};
    const auto announcement = GridAnnouncementFor(m_gridShown, now);
    const auto text = GridAnnouncementText(m_gridShown, now);
    m_gridShown = now;
    if (announcement) {
        if (announcement->NewPage)
            ImageRom->NoteNewSquares();
        ImageRom->SetFocusSquare(announcement->Cell);
    }
    // Also when the selected byte lies off the page, where it changes unseen: the grid's description
    // names it all the same.
    ImageRom->NoteSelectionMoved();
    if (text)
        ScreenReader::Voice().SayOnceActive(*ImageRom, *text);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RandomUser.h"

#include "FormFixture.h"
#include "ImageWidget.h"
#include "ReferenceGrid.h"
#include "RowScrollBar.h"
#include "StatusPanel.h"
#include "Unit2.h"

#include <QAction>
#include <QLabel>

namespace {

// Upper-case hexadecimal of at least the given number of digits, as the status bar shows numbers.
QString Hex(int64_t value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

}  // namespace

// The checks that follow every act: the invariants of the editor state, the picture against a
// fresh reference render, and what the act itself was expected to do.
void RandomUser::Check()
{
    CheckState();
    CheckPicture();
    CheckExpectation();
}

void RandomUser::CheckState()
{
    const EditorState& state = m_form.State();
    const EditorView& view = m_form.View();
    const auto text = [&] {
        return QStringLiteral("view %1, cursor %2, data size %3")
            .arg(view.ViewAddress)
            .arg(state.CursorAddress)
            .arg(state.DataSize);
    };
    if (view.ViewAddress < 0)
        Fail(QStringLiteral("the view starts before the data: ") + text());
    if (state.DataSize >= 256 && int64_t{view.ViewAddress} + 256 > state.DataSize)
        Fail(QStringLiteral("the page runs past the end of the data: ") + text());
    if (state.HasData() && state.DataSize < 256 && view.ViewAddress != 0)
        Fail(QStringLiteral("a file shorter than a page is not shown from its start: ") + text());
    if (state.DataSize > 0 && (state.CursorAddress < 0 || state.CursorAddress >= state.DataSize))
        Fail(QStringLiteral("the cursor is outside the data: ") + text());
    // The thumb stands where the position puts it, at the bottom past the thumb limit, and the view
    // comes from the position; a movement of the bar itself never passes the thumb limit. Where a
    // full page of 17 rows fits the range 0..M, the thumb runs over 0..M - 16 and is 17 long; where
    // none fits it runs over 0..M and is 16 long.
    const RowScrollBar& bar = *m_form.ScrollBarRom;
    const int32_t maximum = bar.Maximum();
    const int32_t thumbLimit = maximum >= 17 ? maximum - 16 : 0;
    const int32_t thumbEnd = maximum >= 17 ? maximum - 16 : maximum;
    const int32_t thumbPage = maximum >= 17 ? 17 : 16;
    if (state.HasData()
        && (bar.maximum() != thumbEnd || bar.pageStep() != thumbPage
            || bar.value() != std::min(bar.Position(), thumbEnd)
            || view.ViewAddress != ClampedView(bar.Position() * RowBytes, state.DataSize)))
        Fail(QStringLiteral("the scroll bar at %1 of %2 shows its thumb at %3 of 0..%4, page %5: ")
                 .arg(bar.Position())
                 .arg(bar.Maximum())
                 .arg(bar.value())
                 .arg(bar.maximum())
                 .arg(bar.pageStep())
             + text());
    if (m_expect.BarMoved && bar.Position() > thumbLimit)
        Fail(QStringLiteral("the bar moved past the thumb limit to %1 of %2").arg(bar.Position()).arg(bar.Maximum()));
    const TSearchDlg& search = *m_form.SearchDlg;
    for (const int32_t flag : {m_form.ImageRom->Dragging(), m_form.ImagePal->Dragging(), search.ImageDat->Dragging(),
                               search.ImagePal->Dragging()}) {
        if (flag != 0 && flag != 1)
            Fail(QStringLiteral("a drag flag holds %1").arg(flag));
    }
    if (!m_fixture.Desktop.Errors.isEmpty())
        Fail(QStringLiteral("an error box appeared: ") + m_fixture.Desktop.Errors.join(QLatin1Char('|')));
}

bool RandomUser::GridShows(int32_t framedCursor)
{
    PaintReferenceGrid(m_reference, m_form.State(), m_form.View(), m_palette, m_labels, framedCursor);
    return m_form.ImageRom->Canvas() == m_reference;
}

void RandomUser::CheckPicture()
{
    const EditorState& state = m_form.State();
    const EditorView& view = m_form.View();
    const QImage& grid = m_form.ImageRom->Canvas();
    const bool mayLag = (m_lagging || m_gridMouse) && state.CursorAddress == m_form.ImageRom->LastCursorAddress;
    if (GridShows(state.CursorAddress)) {
        m_framed = state.CursorAddress;
        m_lagging = false;
    } else if (mayLag && GridShows(m_framed)) {
        m_lagging = true;
    } else {
        static_cast<void>(GridShows(state.CursorAddress));
        const QImage& expected = m_reference;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                if (grid.pixel(x, y) != expected.pixel(x, y)) {
                    Fail(QStringLiteral("the grid does not show the state (view %1, cursor %2, data size %3): "
                                        "pixel (%4, %5) is %6, should be %7")
                             .arg(view.ViewAddress)
                             .arg(state.CursorAddress)
                             .arg(state.DataSize)
                             .arg(x)
                             .arg(y)
                             .arg(grid.pixel(x, y), 8, 16)
                             .arg(expected.pixel(x, y), 8, 16));
                    return;
                }
            }
        }
    }

    const bool onByte = state.HasData() && m_framed >= 0 && m_framed < state.DataSize;
    const QString cursorText = onByte ? Hex(m_framed, 6) + QStringLiteral(" : palette ") + Hex(state.ByteAt(m_framed), 2)
                                      : QString();
    if (m_form.StatusPanel0->text() != cursorText)
        Fail(QStringLiteral("status panel 0 reads \"%1\", the grid frames %2")
                 .arg(m_form.StatusPanel0->text())
                 .arg(m_framed));
    const QString viewText = m_form.StatusPanel1->text();
    if (state.HasData() ? viewText != Hex(view.ViewAddress, 6) + QStringLiteral(" / ") + Hex(state.DataSize, 6)
                        : !viewText.isEmpty() && viewText != QStringLiteral("000000 / 000000"))
        Fail(QStringLiteral("status panel 1 reads \"%1\"").arg(viewText));

    // Two pixels in, where neither the selection frame, the keyboard focus ring nor a label reaches.
    const QImage& strip = m_form.ImagePal->Canvas();
    for (int index = 0; index < 64; ++index) {
        const Rgb entry = m_palette.Entries[size_t(index)];
        if (strip.pixel(index % 16 * 16 + 2, index / 16 * 16 + 2) != qRgb(entry.Red, entry.Green, entry.Blue))
            Fail(QStringLiteral("palette swatch %1 shows the wrong colour").arg(index));
    }
}

void RandomUser::CheckExpectation()
{
    const EditorState& state = m_form.State();
    const EditorView& view = m_form.View();
    const Snapshot& before = m_expect.Before;
    if (m_expect.Cursor && state.CursorAddress != *m_expect.Cursor)
        Fail(QStringLiteral("the cursor is at %1, should be at %2").arg(state.CursorAddress).arg(*m_expect.Cursor));
    const bool cursorOnPage =
        state.CursorAddress >= view.ViewAddress && state.CursorAddress < int64_t{view.ViewAddress} + 256;
    if (m_expect.CursorShown && !cursorOnPage)
        Fail(QStringLiteral("the cursor %1 is not on the page at %2").arg(state.CursorAddress).arg(view.ViewAddress));
    if ((m_expect.ViewUnchanged || m_expect.Unchanged) && view.ViewAddress != before.View)
        Fail(QStringLiteral("the view moved from %1 to %2").arg(before.View).arg(view.ViewAddress));
    if (m_expect.Unchanged
        && (state.CursorAddress != before.Cursor || state.DataSize != before.Size || state.FilePath != before.Path))
        Fail(QStringLiteral("an open that loaded nothing changed the document"));
    if (m_expect.Armed && m_form.ActFindNext->isEnabled() != *m_expect.Armed)
        Fail(QStringLiteral("Find next is %1 after the search dialog")
                 .arg(m_form.ActFindNext->isEnabled() ? "enabled" : "disabled"));
    if (m_expect.Opened) {
        if (state.FilePath != *m_expect.Opened || !state.HasData() || *state.RomData != m_expect.OpenedBytes)
            Fail(QStringLiteral("the open did not load %1").arg(QFile::decodeName(*m_expect.Opened)));
        else if (view.ViewAddress != 0 || m_form.windowTitle() != QStringLiteral("Tintwright ") + state.FileName)
            Fail(QStringLiteral("after the open the view is %1 and the caption \"%2\"")
                     .arg(view.ViewAddress)
                     .arg(m_form.windowTitle()));
    }
    if (m_expect.SavedAs && state.FilePath != *m_expect.SavedAs)
        Fail(QStringLiteral("Save As left the path at %1").arg(QFile::decodeName(state.FilePath)));
    if (m_expect.Saved && ScratchContents(state.FilePath) != *state.RomData)
        Fail(QStringLiteral("the file saved at %1 does not hold the document").arg(QFile::decodeName(state.FilePath)));
}

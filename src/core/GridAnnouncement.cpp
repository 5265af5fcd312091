// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "GridAnnouncement.h"

#include "GridGeometry.h"
#include "SquareNames.h"
#include "StatusTexts.h"

namespace {

[[nodiscard]] std::optional<int32_t> SelectedCell(const GridShown& shown)
{
    if (!shown.CursorAddress)
        return std::nullopt;
    return CursorCell(shown.ViewAddress, *shown.CursorAddress);
}

} // namespace

std::optional<GridAnnouncement> GridAnnouncementFor(const std::optional<GridShown>& before, const GridShown& now)
{
    if (before == now)
        return std::nullopt;
    const std::optional<int32_t> selectedCell = SelectedCell(now);
    const bool cursorMoved = !before || before->CursorAddress != now.CursorAddress;
    if (!before || before->ViewAddress != now.ViewAddress)
        return GridAnnouncement{cursorMoved ? selectedCell.value_or(0) : 0, true};
    if (!selectedCell)
        return std::nullopt;
    return GridAnnouncement{*selectedCell, false};
}

std::optional<ScreenReaderText> GridAnnouncementText(const std::optional<GridShown>& before, const GridShown& now,
                                                     const PaletteTable& palette)
{
    if (before == now)
        return std::nullopt;
    const bool hasSelection = now.CursorAddress && now.CursorValue;
    const bool selectionChanged =
        before && (before->CursorAddress != now.CursorAddress || before->CursorValue != now.CursorValue);
    const QString selected = hasSelection ? CellName(*now.CursorAddress, *now.CursorValue, palette) : QString();
    if (selectionChanged && hasSelection)
        return ScreenReaderText{selected, selected, {}};
    if (before && before->ViewAddress == now.ViewAddress)
        return std::nullopt;
    const QString showing = QStringLiteral("Showing ") + AddressText(now.ViewAddress);
    if (hasSelection && CursorCell(now.ViewAddress, *now.CursorAddress))
        return ScreenReaderText{showing + QStringLiteral(", selected ") + selected, selected, showing};
    return ScreenReaderText{showing, {}, showing};
}

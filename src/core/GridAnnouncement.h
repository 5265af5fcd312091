// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PaletteTable.h"
#include "ScreenReaderText.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the cell grid shows, as far as a screen reader is concerned: where the page starts and the
// selected byte, when there is one.
struct GridShown {
    int32_t ViewAddress = 0;
    std::optional<int32_t> CursorAddress;
    std::optional<uint8_t> CursorValue;

    friend bool operator==(const GridShown&, const GridShown&) = default;
};

// Which cell a screen reader's focus is on after the grid was repainted.
struct GridAnnouncement {
    int32_t Cell = 0;
    // Every cell may show another byte: the cells are to be offered anew, not from a cache.
    bool NewPage = false;

    friend bool operator==(const GridAnnouncement&, const GridAnnouncement&) = default;
};

// A move of the selection puts the focus on the selected cell; a move of the view alone on the
// page's first cell, which gives the first address shown; both at once (a jump, a find) on the
// selected cell. `before` is empty when nothing was announced yet or another file was opened since.
[[nodiscard]] std::optional<GridAnnouncement> GridAnnouncementFor(const std::optional<GridShown>& before,
                                                                  const GridShown& now);

// What a screen reader says then, that one byte and never its row: the selected byte with its
// colour, "000123: 2A, light green", when it moved or its value changed, wherever the view is; when
// only the view moved, the first address shown, and the selected byte while it is on the page:
// "Showing 000100, selected 000123: 2A, light green". The selected byte is where the user is on the
// grid.
[[nodiscard]] std::optional<ScreenReaderText> GridAnnouncementText(const std::optional<GridShown>& before,
                                                                   const GridShown& now, const PaletteTable& palette);

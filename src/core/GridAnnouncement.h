// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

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

// Which cell a screen reader is to speak after the grid was repainted. A screen reader speaks the
// cell that takes the focus, so the cell must be a new one for it to speak again.
struct GridAnnouncement {
    int32_t Cell = 0;
    // Every cell may show another byte: the cells are to be offered anew, not from a cache.
    bool NewPage = false;
    // The same cell as before, only its value changed: its name changes rather than the focus.
    bool ValueOnly = false;

    friend bool operator==(const GridAnnouncement&, const GridAnnouncement&) = default;
};

// A move of the selection is spoken as the selected cell; a move of the view alone as the page's
// first cell, which gives the first address shown; both at once (a jump, a find) as the selected
// cell. `before` is empty when nothing was announced yet or another file was opened since.
[[nodiscard]] std::optional<GridAnnouncement> GridAnnouncementFor(const std::optional<GridShown>& before,
                                                                  const GridShown& now);

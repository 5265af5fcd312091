// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <cstdint>

// What the main window shows of the document and what its mouse is doing there. The window's own
// handlers read and write it; the document never sees it.
struct EditorView {
    int32_t ViewAddress = 0;
    int32_t RomDragging = 0;
    int32_t PalDragging = 0;
    // The grid cell the previous press or drag over the grid, or a key that moved the selection,
    // left selected; an open, a jump and a find keep it.
    int32_t LastCursorAddress = -1;
};

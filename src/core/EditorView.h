// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <cstdint>

// What the main window shows of the document. The window's own handlers read and write it; the
// document never sees it.
struct EditorView {
    int32_t ViewAddress = 0;
};

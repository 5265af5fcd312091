// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>

#include <functional>
#include <optional>

// What assistive technology reads from a picture made of 16 x 16 squares laid out 16 to a row: how
// many there are and what each is called. Asked afresh at every query, so it always tells what is
// painted. Where the selected item may lie outside the picture (the grid's byte, scrolled away),
// SelectedName names it wherever it is, and nothing when there is none.
struct SquareContent {
    int Count = 0;
    std::function<QString(int)> Name;
    std::function<QString()> SelectedName;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>

// The About box: the program's name and version, a blank line, and the credit line.
[[nodiscard]] QString AboutText();

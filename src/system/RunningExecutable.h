// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>

// The program's own file as native bytes, with links followed, so the palette is found beside the
// real program.
[[nodiscard]] QByteArray RunningExecutablePath();

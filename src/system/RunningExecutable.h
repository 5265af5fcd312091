// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>

// The program's own file as native bytes, with links followed, so the palette is found beside the
// real program. Where /proc cannot say (a folder path longer than PATH_MAX, or no /proc), it is
// the path the program was started by with its links followed, which may be relative to the
// working folder the program started in.
[[nodiscard]] QByteArray RunningExecutablePath();

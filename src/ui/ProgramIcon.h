// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QIcon>

// The program's icon, for its windows and the desktop's task list.
QIcon ProgramIcon();

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "AboutText.h"

#include "StartupRules.h"

QString AboutText()
{
    return QStringLiteral("%1 ver %2\n\n\t(C) 2026 the Tintwright authors\n")
        .arg(QLatin1String(ProgramName), QLatin1String(TINTWRIGHT_VERSION));
}

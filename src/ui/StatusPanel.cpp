// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "StatusPanel.h"

void StatusPanel::Show(const QString& shown, const QString& spoken)
{
    setText(shown);
    setAccessibleName(spoken);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ProgramIcon.h"

QIcon ProgramIcon()
{
    // The picture is a resource of this static library, and a linker leaves out the part of a
    // library that nothing names: without this, whatever links the library but not the resources
    // gets an icon of a name without a picture. Qt 6.4 calls such an icon non-null, which hid it;
    // Qt 6.8 calls it null.
    static const bool registered = [] {
        Q_INIT_RESOURCE(tintwright);
        return true;
    }();
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/tintwright.xpm"));
}

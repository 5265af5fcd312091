// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ProgramIcon.h"

QIcon ProgramIcon()
{
    // The pictures are resources of this static library, and a linker leaves out the part of a
    // library that nothing names: without this, a program or test linked against the library would
    // have a name without a picture. Qt 6.4 still called an icon made of such a name non-null;
    // Qt 6.8 asks whether it has a picture, and the window showed none.
    static const bool registered = [] {
        Q_INIT_RESOURCE(tintwright);
        return true;
    }();
    Q_UNUSED(registered);
    QIcon icon;
    for (const char* name : {":/tintwright-16.xpm", ":/tintwright-24.xpm", ":/tintwright.xpm"})
        icon.addFile(QString::fromLatin1(name));
    return icon;
}

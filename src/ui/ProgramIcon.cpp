// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ProgramIcon.h"

#include <QPixmap>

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
    // Every size the icon theme has, so that a task bar or a window switcher showing it larger
    // than 32 pixels gets hard-edged squares rather than its own blurred enlargement. The small
    // ones are drawn for their size; the larger are the picture scaled without smoothing.
    QIcon icon;
    icon.addFile(QStringLiteral(":/tintwright-16.xpm"));
    icon.addFile(QStringLiteral(":/tintwright-24.xpm"));
    const QPixmap picture(QStringLiteral(":/tintwright.xpm"));
    icon.addPixmap(picture);
    for (const int size : {48, 64, 128, 256})
        icon.addPixmap(picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return icon;
}

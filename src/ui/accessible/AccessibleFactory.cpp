// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "AccessibleFactory.h"

#include "ImageWidget.h"
#include "LineEditAccessible.h"
#include "MenuAccessible.h"
#include "ScreenReaderVoice.h"
#include "SquareTableAccessible.h"
#include "StatusPanelAccessible.h"

#include "ScreenReader.h"
#include "StatusPanel.h"

#include <QFrame>
#include <QLineEdit>
#include <QMenu>

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object)
{
    // Asked for as soon as the picture gets its accessible name, before it has its squares: the
    // table reads them when asked.
    if (className == QLatin1String("ImageWidget"))
        return new SquareTableAccessible(static_cast<ImageWidget*>(object));
    if (className == QLatin1String("StatusPanel"))
        return new StatusPanelAccessible(static_cast<StatusPanel*>(object));
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    if (className == QLatin1String("QMenu"))
        return new MenuAccessible(static_cast<QMenu*>(object));
    if (className == QLatin1String("QWidget"))
        return NotificationAccessibleFor(object);
    // Only plain frames: labels and the other frames Qt knows have interfaces of their own.
    if (className == QLatin1String("QFrame") && object->metaObject() == &QFrame::staticMetaObject)
        return new QAccessibleWidget(static_cast<QFrame*>(object), QAccessible::Pane);
    return nullptr;
}

void InstallAccessibility()
{
    QAccessible::installFactory(AccessibleFor);
    ScreenReader::Install(ScreenReaderVoice());
}

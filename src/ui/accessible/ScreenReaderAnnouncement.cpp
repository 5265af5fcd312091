// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ScreenReaderAnnouncement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace {

// An empty, zero-sized widget in the window, so nothing on screen changes: a screen reader speaks
// a notification when it is shown, reading its name.
class Notice final : public QWidget {
public:
    using QWidget::QWidget;
};

[[maybe_unused]] void ShowNotice(QWidget& source, const QString& text)
{
    // By name: without a meta-object of its own a Notice is any widget to findChild.
    static const QString name = QStringLiteral("screen reader notice");
    QWidget* window = source.window();
    auto* notice = dynamic_cast<Notice*>(window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly));
    if (!notice) {
        notice = new Notice(window);
        notice->setObjectName(name);
        notice->setGeometry(0, 0, 0, 0);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Qt made the notice's accessible side while the notice was still being built, before it
        // was a Notice, as a plain widget; the next question must find a notification.
        QAccessibleInterface* early = QAccessible::queryAccessibleInterface(notice);
        if (early && early->role() != QAccessible::Notification)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    }
    // Only a notification that appears is spoken, so the last one goes first.
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

} // namespace

void AnnounceToScreenReader(QWidget& source, const QString& text)
{
    if (!QAccessible::isActive() || text.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&source, text);
    QAccessible::updateAccessibility(&event);
#else
    ShowNotice(source, text);
#endif
}

QAccessibleInterface* AnnouncementAccessibleFor(QObject* object)
{
    auto* notice = dynamic_cast<Notice*>(object);
    return notice ? new QAccessibleWidget(notice, QAccessible::Notification) : nullptr;
}

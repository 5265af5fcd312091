// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ScreenReaderAnnouncement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QString>
#include <QWidget>

#include <utility>

namespace {

// An empty, zero-sized widget in the window, so nothing on screen changes: a screen reader speaks
// a notification when it is shown, reading its name when it comes to it, which may be after the
// next one. So every text gets a notice of its own, and the last few are kept.
class Notice final : public QWidget {
public:
    using QWidget::QWidget;
};

[[maybe_unused]] void ShowNotice(QWidget& source, const QString& text)
{
    constexpr int NoticesKept = 8;
    // By name: without a meta-object of its own a Notice is any widget to findChild.
    static const QString name = QStringLiteral("screen reader notice");
    QWidget* window = source.window();
    const QList<QWidget*> notices = window->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (notices.size() >= NoticesKept)
        delete notices.front();
    auto* notice = new Notice(window);
    notice->setObjectName(name);
    notice->setGeometry(0, 0, 0, 0);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt made the notice's accessible side while the notice was still being built, before it was a
    // Notice, as a plain widget; the next question must find a notification.
    QAccessibleInterface* early = QAccessible::queryAccessibleInterface(notice);
    if (early && early->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    notice->setAccessibleName(text);
    notice->show();
}

// Holds a text until its window is activated, then announces it and goes.
class OnceActive final : public QObject {
public:
    OnceActive(QWidget& window, QString text) : QObject(&window), m_window(window), m_text(std::move(text))
    {
        setObjectName(QStringLiteral("screen reader announcement waiting"));
        window.installEventFilter(this);
    }

    void Replace(QString text) { m_text = std::move(text); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::WindowActivate) {
            m_window.removeEventFilter(this);
            setObjectName(QString());
            AnnounceToScreenReader(m_window, m_text);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_window;
    QString m_text;
};

} // namespace

void AnnounceToScreenReaderOnceActive(QWidget& source, const QString& text)
{
    QWidget* window = source.window();
    if (window->isActiveWindow() || !QAccessible::isActive()) {
        AnnounceToScreenReader(source, text);
        return;
    }
    const auto waiting = window->findChildren<QObject*>(QStringLiteral("screen reader announcement waiting"),
                                                        Qt::FindDirectChildrenOnly);
    for (QObject* found : waiting) {
        if (auto* onceActive = dynamic_cast<OnceActive*>(found)) {
            onceActive->Replace(text);
            return;
        }
    }
    new OnceActive(*window, text);
}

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

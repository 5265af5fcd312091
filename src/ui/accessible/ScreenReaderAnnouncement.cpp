// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ScreenReaderAnnouncement.h"

#include "ImageWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// An empty, zero-sized widget in the window, so nothing on screen changes: a screen reader speaks
// a notification when it is shown, reading its name when it comes to it, which may be after the
// next one. So every text gets a notice of its own, and the last few are kept.
class Notice final : public QWidget {
public:
    using QWidget::QWidget;
};

const QString& NoticeName()
{
    // By name: without a meta-object of its own a Notice is any widget to findChild.
    static const QString name = QStringLiteral("screen reader notice");
    return name;
}

[[maybe_unused]] void ShowNotice(QWidget& source, const QString& text)
{
    constexpr int NoticesKept = 8;
    QWidget* window = source.window();
    const QList<QWidget*> notices = window->findChildren<QWidget*>(NoticeName(), Qt::FindDirectChildrenOnly);
    if (notices.size() >= NoticesKept)
        delete notices.front();
    auto* notice = new Notice(window);
    notice->setObjectName(NoticeName());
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

// A screen reader speaks a notification again whenever it is shown again, as a dialog's are each
// time the dialog opens; so they go with the window.
void DropNotices(QWidget& window)
{
    qDeleteAll(window.findChildren<QWidget*>(NoticeName(), Qt::FindDirectChildrenOnly));
}

void Speak(QWidget& source, const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&source, text);
    QAccessible::updateAccessibility(&event);
#else
    ShowNotice(source, text);
#endif
}

// The one voice. It watches the whole application for the moments a screen reader needs telling
// where the user is: a window becoming active again and the focus arriving on a picture. Both are
// answered a moment later, once Qt has told the screen reader about the window and the focus, and
// together: one arrival says one thing.
class Voice final : public QObject {
public:
    static Voice& Instance()
    {
        static QPointer<Voice> voice;
        if (!voice)
            voice = new Voice(*qApp);
        return *voice;
    }

    void Say(QWidget& source, const QString& text)
    {
        if (!QAccessible::isActive() || text.isEmpty())
            return;
        // What is said now tells where the user is better than the arrival would.
        if (m_arrived && m_arrived->window() == source.window())
            m_arrived = nullptr;
        Speak(source, text);
    }

    void SayOnceActive(QWidget& source, const QString& text)
    {
        QWidget* window = source.window();
        if (window->isActiveWindow() || !QAccessible::isActive()) {
            Say(source, text);
            return;
        }
        for (Waiting& waiting : m_waiting) {
            if (waiting.Window == window) {
                waiting.Text = text;
                return;
            }
        }
        m_waiting.push_back({window, text});
    }

    void WatchArrivals() { m_arrivals = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
                DropNotices(*window);
                std::erase_if(m_waiting, [window](const Waiting& waiting) { return waiting.Window == window; });
            }
            break;
        case QEvent::WindowActivate:
            if (std::any_of(m_waiting.begin(), m_waiting.end(),
                            [watched](const Waiting& waiting) { return waiting.Window == watched; }))
                SettleLater();
            break;
        case QEvent::FocusIn:
            if (auto* image = qobject_cast<ImageWidget*>(watched); m_arrivals && image && image->Squares().Count > 0) {
                m_arrived = image;
                SettleLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Waiting {
        QPointer<QWidget> Window;
        QString Text;
    };

    explicit Voice(QCoreApplication& application) : QObject(&application) { application.installEventFilter(this); }

    void SettleLater()
    {
        if (!std::exchange(m_settling, true))
            QMetaObject::invokeMethod(this, &Voice::Settle, Qt::QueuedConnection);
    }

    void Settle()
    {
        m_settling = false;
        std::vector<Waiting> due;
        std::erase_if(m_waiting, [&due](const Waiting& waiting) {
            if (!waiting.Window)
                return true;
            if (!waiting.Window->isActiveWindow())
                return false;
            due.push_back(waiting);
            return true;
        });
        for (const Waiting& waiting : due) {
            if (waiting.Window)
                Say(*waiting.Window, waiting.Text);
        }
        if (const QPointer<ImageWidget> arrived = std::exchange(m_arrived, nullptr); arrived && arrived->hasFocus())
            Say(*arrived, arrived->WhereText());
    }

    std::vector<Waiting> m_waiting;
    QPointer<ImageWidget> m_arrived;
    bool m_settling = false;
    bool m_arrivals = false;
};

} // namespace

void AnnounceToScreenReaderOnceActive(QWidget& source, const QString& text)
{
    Voice::Instance().SayOnceActive(source, text);
}

void AnnounceToScreenReader(QWidget& source, const QString& text)
{
    Voice::Instance().Say(source, text);
}

void AnnounceArrivals()
{
    Voice::Instance().WatchArrivals();
}

QAccessibleInterface* AnnouncementAccessibleFor(QObject* object)
{
    auto* notice = dynamic_cast<Notice*>(object);
    return notice ? new QAccessibleWidget(notice, QAccessible::Notification) : nullptr;
}

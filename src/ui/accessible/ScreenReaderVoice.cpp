// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ScreenReaderVoice.h"

#include "ImageWidget.h"
#include "ScreenReader.h"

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

// An empty, zero-sized widget in the window, so nothing on screen changes, with the role the
// screen reader is to see in it.
class Unseen final : public QWidget {
public:
    Unseen(QWidget& parent, QAccessible::Role role, const QString& name) : QWidget(&parent), m_role(role)
    {
        setObjectName(name);
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Qt made the accessible side while the widget was still being built, as a plain widget's;
        // the next question must find the role.
        QAccessibleInterface* early = QAccessible::queryAccessibleInterface(this);
        if (early && early->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    }

    [[nodiscard]] QAccessible::Role Role() const { return m_role; }

private:
    QAccessible::Role m_role;
};

// Whatever holds the notices is there for them alone: the screen reader is to find none of it when
// it looks for what the window shows, its status bar, say.
class UnseenAccessible final : public QAccessibleWidget {
public:
    explicit UnseenAccessible(Unseen& widget) : QAccessibleWidget(&widget, widget.Role()) {}

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = role() != QAccessible::Notification;
        return state;
    }
};

const QString& NoticeRoomName()
{
    // By name: without a meta-object of its own an Unseen is any widget to findChild.
    static const QString name = QStringLiteral("screen reader notices");
    return name;
}

// A screen reader speaks a notification when it is shown, reading its name when it comes to it,
// which may be after the next one. So every text gets a notice of its own, and the last few are
// kept. Orca says the notification's role before its text, unless it is in a status bar, and the
// dialog's name, unless a window lies between: so the notices are in a status bar in a window.
[[maybe_unused]] void ShowNotice(QWidget& source, const QString& text)
{
    constexpr int NoticesKept = 8;
    QWidget* window = source.window();
    auto* room = window->findChild<QWidget*>(NoticeRoomName(), Qt::FindDirectChildrenOnly);
    if (!room) {
        room = new Unseen(*window, QAccessible::Window, NoticeRoomName());
        (new Unseen(*room, QAccessible::StatusBar, NoticeRoomName()))->show();
        room->show();
    }
    QWidget* board = room->findChild<QWidget*>(NoticeRoomName(), Qt::FindDirectChildrenOnly);
    const QList<QWidget*> notices = board->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (notices.size() >= NoticesKept)
        delete notices.front();
    auto* notice = new Unseen(*board, QAccessible::Notification, {});
    notice->setAccessibleName(text);
    notice->show();
}

// A screen reader speaks a notification again whenever it is shown again, as a dialog's are each
// time the dialog opens; so they go with the window.
void DropNotices(QWidget& window)
{
    delete window.findChild<QWidget*>(NoticeRoomName(), Qt::FindDirectChildrenOnly);
}

void SayThroughQt(QWidget& source, const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&source, text);
    QAccessible::updateAccessibility(&event);
#else
    ShowNotice(source, text);
#endif
}

// Where the user is on a picture of squares is the picture's description, which a screen reader
// reads with the picture whenever the focus arrives on it, and which Qt tells it afresh whenever it
// changes. Qt 6.8 sends the new text with that change, and the screen reader speaks it; Qt 6.4 sends
// the picture in place of the text, which is not spoken. So the part of a text that names where the
// user is on the picture with the focus, in the active window, is left out when the focus has just
// arrived there, or on Qt 6.8 when the picture has just told its change.
bool ScreenReaderReadsItself(const QWidget* widget, const QString& where, bool arrived, bool told)
{
    const auto* image = qobject_cast<const ImageWidget*>(widget);
    if (where.isEmpty() || !image || !image->hasFocus() || !image->isActiveWindow() || where != image->WhereText())
        return false;
    return arrived || (told && QT_VERSION >= QT_VERSION_CHECK(6, 8, 0));
}

// The one voice. It watches the whole application for a window becoming active again, and has what
// was said to it meanwhile said a moment later, once Qt has told the screen reader about the window
// and the focus; and for the focus arriving on a picture, which the screen reader reads a moment
// later, with what the picture's description says by then.
class Voice final : public QObject {
public:
    static Voice& Instance()
    {
        static QPointer<Voice> voice;
        if (!voice)
            voice = new Voice(*qApp);
        return *voice;
    }

    void Say(QWidget& source, const ScreenReaderText& text) { SayAt(source, &source, text, m_arrived == &source); }

    void SayOnceActive(QWidget& source, const ScreenReaderText& text)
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

    // The screen reader speaks the change at once, so it counts for what the program says in the
    // same turn of the event loop, not for anything said later. Only the picture with the focus
    // has its change spoken; another's, in the same turn, leaves that one's standing.
    void NoteWhereSaid(const QWidget& picture)
    {
        if (!picture.hasFocus())
            return;
        m_said = &picture;
        OnceNextTurn(m_forgettingSaid, &Voice::ForgetSaid);
    }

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
                OnceNextTurn(m_settling, &Voice::Settle);
            break;
        case QEvent::FocusIn:
            if (auto* image = qobject_cast<ImageWidget*>(watched)) {
                m_arrived = image;
                OnceNextTurn(m_settling, &Voice::Settle);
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
        ScreenReaderText Text;
    };

    explicit Voice(QCoreApplication& application) : QObject(&application) { application.installEventFilter(this); }

    // However often the same turn asks, work is done once, at the next.
    void OnceNextTurn(bool& asked, void (Voice::*work)())
    {
        if (std::exchange(asked, true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this, &asked, work] {
                asked = false;
                (this->*work)();
            },
            Qt::QueuedConnection);
    }

    void ForgetSaid() { m_said = nullptr; }

    // By now Qt has told the screen reader about the window and the focus, and the screen reader
    // reads a picture the focus arrived on with its description as it is then: later changes are
    // for the program to tell. A text that waited for its window leaves out where the user is on the
    // picture the focus came back to.
    void Settle()
    {
        m_arrived = nullptr;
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
                SayAt(*waiting.Window, waiting.Window->focusWidget(), waiting.Text, true);
        }
    }

    // focus is where the screen reader may read where the user is itself; arrived, whether the focus
    // has just come there.
    void SayAt(QWidget& source, const QWidget* focus, const ScreenReaderText& text, bool arrived)
    {
        if (FocusToldThisTurn(source))
            return;
        const bool told = focus && m_said == focus;
        const QString& said = ScreenReaderReadsItself(focus, text.Where, arrived, told) ? text.Rest : text.Whole;
        if (QAccessible::isActive() && !said.isEmpty())
            SayThroughQt(source, said);
    }

    // Qt 6.8 has the screen reader speak a picture's change of where the user is as it happens. A
    // key on the picture with the focus that moved it there, and changed another picture too (a
    // colour typed on the palette strip stores it in the byte), has had its one phrase: the other
    // picture's news is left unsaid.
    [[nodiscard]] bool FocusToldThisTurn(const QWidget& source) const
    {
        const QWidget* focus = source.window()->focusWidget();
        return QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && focus && focus != &source && focus == m_said
               && focus->isActiveWindow();
    }

    std::vector<Waiting> m_waiting;
    // A plain widget, so that asking it never casts a picture that is being destroyed.
    QPointer<QWidget> m_arrived;
    QPointer<const QWidget> m_said;
    bool m_settling = false;
    bool m_forgettingSaid = false;
};

// What the windows reach through ScreenReader; the voice itself comes with the first text.
class ApplicationVoice final : public ScreenReader {
public:
    using ScreenReader::Say;
    using ScreenReader::SayOnceActive;
    void Say(QWidget& source, const ScreenReaderText& text) override { Voice::Instance().Say(source, text); }
    void SayOnceActive(QWidget& source, const ScreenReaderText& text) override
    {
        Voice::Instance().SayOnceActive(source, text);
    }
};

} // namespace

ScreenReader& ScreenReaderVoice()
{
    static ApplicationVoice voice;
    return voice;
}

void NoteWhereSaid(const QWidget& picture)
{
    Voice::Instance().NoteWhereSaid(picture);
}

QAccessibleInterface* NotificationAccessibleFor(QObject* object)
{
    auto* unseen = dynamic_cast<Unseen*>(object);
    return unseen ? new UnseenAccessible(*unseen) : nullptr;
}

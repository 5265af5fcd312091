// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RandomUser.h"

#include "FormFixture.h"
#include "ImageWidget.h"
#include "JumpAddress.h"
#include "JumpDlg.h"
#include "PlainPatternSearch.h"
#include "RandomEvents.h"
#include "RowScrollBar.h"
#include "Unit2.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QWheelEvent>

namespace {

constexpr std::array<uint8_t, 4> CommonColours{0x0F, 0x30, 0x16, 0x27};

QString ButtonName(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? QStringLiteral("left") : button == Qt::RightButton ? QStringLiteral("right")
                                                                                        : QStringLiteral("middle");
}

QString Where(QPoint pos)
{
    return QStringLiteral("(%1, %2)").arg(pos.x()).arg(pos.y());
}

} // namespace

RandomUser::RandomUser(TForm1& form, FormFixture& fixture, const PaletteTable& palette, quint32 seed)
    : m_form(form), m_fixture(fixture), m_palette(palette), m_random(seed)
{
    m_dialogAnswer.setSingleShot(true);
    m_dialogAnswer.setInterval(0);
    QObject::connect(&m_dialogAnswer, &QTimer::timeout, [this] { AnswerDialog(); });
}

void RandomUser::Act()
{
    ++m_event;
    const EditorState& state = m_form.State();
    const EditorView& view = m_form.View();
    m_expect = {};
    m_expect.Before = {state.CursorAddress, view.ViewAddress, state.DataSize, state.FilePath};
    m_gridMouse = false;
    if (QApplication::activeWindow() != &m_form)
        Reactivate();

    const int roll = m_random.bounded(1000);
    if (roll < 600)
        Mouse();
    else if (roll < 850)
        Key();
    else if (roll < 930)
        Scroll();
    else if (roll < 940)
        Wheel();
    else if (roll < 965)
        Open();
    else if (roll < 975)
        SaveAs();
    else
        Command();

    // Alt+letter pops up a menu; the user leaves it with Esc.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        Note(QStringLiteral("  a menu popped up and was closed"));
    }
    // Exit closes the window; a new start would lose the state under test, so it is shown again.
    if (!m_form.isVisible()) {
        ++m_tally[QStringLiteral("window closed by Exit")];
        m_form.show();
        Reactivate();
    }
    Check();
}

void RandomUser::Mouse()
{
    enum class Action { Press, DoubleClick, Move, Release };
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                              Qt::MiddleButton};
    // While a button is held the widget it went down on gets every mouse event, wherever it is.
    QWidget* target = m_grabber;
    if (!target)
        target = m_random.bounded(5) < 3 ? static_cast<QWidget*>(m_form.ImageRom) : m_form.ImagePal;
    const Qt::MouseButton button = buttons[m_random.bounded(5)];
    const QPoint pos = RandomPoint(target->size());
    const Qt::KeyboardModifiers modifiers = m_random.bounded(4) == 0 ? RandomModifiers() : Qt::NoModifier;
    const QString on = target == m_form.ImageRom ? QStringLiteral("grid") : QStringLiteral("strip");

    const int roll = m_random.bounded(10);
    auto action = roll < 4 ? Action::Press : roll < 5 ? Action::DoubleClick : roll < 8 ? Action::Move : Action::Release;
    const bool held = m_held & button;
    if (held && (action == Action::Press || action == Action::DoubleClick))
        action = Action::Release;
    // Mostly a release lets go of a held button; now and then one arrives that nothing pressed.
    else if (!held && action == Action::Release && m_random.bounded(4) != 0)
        action = Action::Press;

    switch (action) {
    case Action::Press:
    case Action::DoubleClick:
        m_held |= button;
        SendMouse(target, action == Action::Press ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick, pos,
                  button, m_held, modifiers);
        Note(QStringLiteral("%1 %2 on the %3 at %4")
                 .arg(action == Action::Press ? "press" : "double-click", ButtonName(button), on, Where(pos)));
        m_grabber = target;
        m_gridMouse = target == m_form.ImageRom;
        break;
    case Action::Move:
        SendMouse(target, QEvent::MouseMove, pos, Qt::NoButton, m_held, modifiers);
        Note(QStringLiteral("move over the %1 to %2, buttons %3").arg(on, Where(pos)).arg(int(m_held)));
        m_gridMouse = target == m_form.ImageRom;
        break;
    case Action::Release:
        m_held &= ~Qt::MouseButtons(button);
        SendMouse(target, QEvent::MouseButtonRelease, pos, button, m_held, modifiers);
        Note(QStringLiteral("release %1 on the %2 at %3").arg(ButtonName(button), on, Where(pos)));
        if (!m_held)
            m_grabber = nullptr;
        break;
    }
    ++m_tally[QStringLiteral("mouse")];
}

void RandomUser::Key()
{
    struct Choice {
        Qt::Key Key;
        Qt::KeyboardModifiers Own;
    };
    static const Choice keys[] = {
        {Qt::Key_O, Qt::ControlModifier}, {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_J, Qt::ControlModifier},
        {Qt::Key_F, Qt::ControlModifier}, {Qt::Key_F3, Qt::NoModifier},    {Qt::Key_F3, Qt::ShiftModifier},
        {Qt::Key_F4, Qt::AltModifier},    {Qt::Key_F1, Qt::NoModifier},    {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},   {Qt::Key_Up, Qt::NoModifier},    {Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_I, Qt::AltModifier},   {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_End, Qt::NoModifier},    {Qt::Key_A, Qt::NoModifier},     {Qt::Key_0, Qt::NoModifier},
    };
    const Choice& choice = keys[m_random.bounded(int(std::size(keys)))];
    const Qt::KeyboardModifiers modifiers = m_random.bounded(100) < 65 ? choice.Own : RandomModifiers();
    // Ctrl+O needs its file dialog answered first.
    if (choice.Key == Qt::Key_O && modifiers == Qt::ControlModifier) {
        Open();
        return;
    }
    QWidget* const targets[] = {&m_form, m_form.ImageRom, m_form.ImagePal, m_form.ScrollBarRom, m_form.StatusBar1};
    QWidget* target = targets[m_random.bounded(int(std::size(targets)))];
    Note(QStringLiteral("key %1 with modifiers %2")
             .arg(QKeySequence(choice.Key).toString(), QKeySequence(int(modifiers)).toString()));

    // Outcomes are predicted only where the shortcut surely runs: the exact modifiers, and no
    // keypad flag, which may or may not stand in the way. Every key is checked against the
    // invariants all the same.
    const EditorState& state = m_form.State();
    if (choice.Key == Qt::Key_S && modifiers == Qt::ControlModifier)
        m_expect.Saved = state.HasData() && !state.FilePath.isEmpty();
    if (choice.Key == Qt::Key_F3 && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier))
        Search(modifiers == Qt::NoModifier);

    m_dialogAnswer.start();
    QTest::keyClick(target, choice.Key, modifiers);
    m_dialogAnswer.stop();
    m_fixture.Desktop.Answers.clear();
    ++m_tally[QStringLiteral("key")];
}

void RandomUser::Search(bool forward)
{
    const EditorState& state = m_form.State();
    if (!m_form.ActFindNext->isEnabled() || !state.HasData()) {
        m_expect.Cursor = state.CursorAddress;
        return;
    }
    const auto found = PlainPatternSearch(*state.RomData, state.CursorAddress, m_armedPattern, forward);
    m_expect.Cursor = found.value_or(state.CursorAddress);
    m_expect.CursorShown = found.has_value();
}

void RandomUser::Scroll()
{
    QScrollBar* bar = m_form.ScrollBarRom;
    switch (m_random.bounded(3)) {
    case 0: {
        static const QAbstractSlider::SliderAction actions[] = {
            QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
            QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
            QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
        const auto action = actions[m_random.bounded(int(std::size(actions)))];
        bar->triggerAction(action);
        Note(QStringLiteral("scroll bar action %1").arg(int(action)));
        break;
    }
    case 1: {
        const int moves = m_random.bounded(1, 5);
        bar->setSliderDown(true);
        for (int i = 0; i < moves; ++i)
            bar->setSliderPosition(m_random.bounded(-5, bar->maximum() + 6));
        bar->setSliderDown(false);
        Note(QStringLiteral("thumb dragged %1 times, left at %2").arg(moves).arg(bar->sliderPosition()));
        break;
    }
    default: {
        const QPoint pos(m_random.bounded(16), m_random.bounded(256));
        QTest::mouseClick(bar, Qt::LeftButton, {}, pos);
        Note(QStringLiteral("click on the scroll bar at %1").arg(Where(pos)));
        break;
    }
    }
    m_expect.BarMoved = true;
    ++m_tally[QStringLiteral("scroll bar")];
}

void RandomUser::Wheel()
{
    QWidget* target = m_random.bounded(2) ? static_cast<QWidget*>(m_form.ScrollBarRom) : m_form.ImageRom;
    const QPoint pos(8, 100);
    const QPoint angle(0, m_random.bounded(2) ? 120 : -120);
    QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), {}, angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    Note(QStringLiteral("wheel %1").arg(angle.y()));
    m_expect.ViewUnchanged = true;
    ++m_tally[QStringLiteral("wheel")];
}

// Opens by shortcut or menu; the file dialog answers with a fresh file of an awkward size (at
// times under a name that is not UTF-8), a missing file, a folder, or Cancel.
void RandomUser::Open()
{
    static const int sizes[] = {0, 1, 15, 16, 255, 256, 257, 271, 272, 273, 4096};
    const int roll = m_random.bounded(100);
    QByteArray path;
    if (roll < 80) {
        const int size = roll < 56 ? sizes[m_random.bounded(int(std::size(sizes)))]
                                   : roll < 74 ? m_random.bounded(5000) : m_random.bounded(70000);
        m_expect.OpenedBytes = RandomContent(size);
        const QByteArray name = "size-" + QByteArray::number(size) + (m_random.bounded(4) ? "" : "-\xff\xfe") + ".nes";
        path = m_fixture.WriteNative(name, m_expect.OpenedBytes);
        m_expect.Opened = path;
        const int32_t cursor = m_form.State().CursorAddress;
        m_expect.Cursor = cursor < size ? cursor : 0;
    } else if (roll < 87) {
        path = QFile::encodeName(m_fixture.Path(QStringLiteral("missing.nes")));
    } else if (roll < 94) {
        path = QFile::encodeName(m_fixture.Folder.path());
    }
    m_expect.Unchanged = !m_expect.Opened;
    m_fixture.Desktop.Answers = {path};
    Note(QStringLiteral("open answered with %1").arg(path.isEmpty() ? QStringLiteral("Cancel") : QFile::decodeName(path)));
    if (m_random.bounded(2))
        QTest::keyClick(&m_form, Qt::Key_O, Qt::ControlModifier);
    else
        m_form.ActFileOpen->trigger();
    m_fixture.Desktop.Answers.clear();
    ++m_tally[QStringLiteral("open")];
}

void RandomUser::SaveAs()
{
    const int roll = m_random.bounded(4);
    QByteArray path;
    if (roll < 2)
        path = QFile::encodeName(m_fixture.Path(QStringLiteral("saved-"))) + QByteArray::number(m_random.bounded(3))
             + (m_random.bounded(2) ? "-\x82\xa0" : "") + ".nes";
    else if (roll == 2)
        path = QFile::encodeName(m_fixture.Path(QStringLiteral("size-16.nes")));
    m_fixture.Desktop.Answers = {path};
    const bool enabled = m_form.ActFileSaveAs->isEnabled();
    Note(QStringLiteral("Save As answered with %1").arg(path.isEmpty() ? QStringLiteral("Cancel") : QFile::decodeName(path)));
    m_form.ActFileSaveAs->trigger();
    m_fixture.Desktop.Answers.clear();
    if (enabled && !path.isEmpty()) {
        m_expect.Saved = true;
        m_expect.SavedAs = path;
    }
    ++m_tally[QStringLiteral("save as")];
}

void RandomUser::Command()
{
    QAction* const commands[] = {m_form.ActHelpAbout, m_form.ActHelpUpdate, m_form.ActHelpIndex, m_form.ActFileExit,
                                 m_form.ActFileSave,  m_form.ActFindNext,   m_form.ActFindPrev,  m_form.ActJump,
                                 m_form.ActFind};
    QAction* command = commands[m_random.bounded(int(std::size(commands)))];
    Note(QStringLiteral("menu command %1").arg(command->text()));
    const EditorState& state = m_form.State();
    if (command == m_form.ActFileSave)
        m_expect.Saved = command->isEnabled() && !state.FilePath.isEmpty();
    if (command == m_form.ActFindNext || command == m_form.ActFindPrev)
        Search(command == m_form.ActFindNext);
    m_dialogAnswer.start();
    command->trigger();
    m_dialogAnswer.stop();
    ++m_tally[QStringLiteral("menu command")];
}

void RandomUser::Note(const QString& event)
{
    m_recent.append(QStringLiteral("%1: %2").arg(m_event).arg(event));
    if (m_recent.size() > 40)
        m_recent.removeFirst();
}

void RandomUser::Fail(const QString& problem)
{
    if (m_problem.isEmpty())
        m_problem = problem;
}

void RandomUser::Reactivate()
{
    m_form.activateWindow();
    // Activation arrives as a window system event; one pass of the loop usually delivers it, which
    // spares the wait's sleep.
    QCoreApplication::processEvents();
    const auto active = [this] { return QApplication::activeWindow() == &m_form; };
    if (!active() && !QTest::qWaitFor(active, 5000))
        Fail(QStringLiteral("the main window does not become active again"));
}

QString RandomUser::Tally() const
{
    QStringList parts;
    for (auto it = m_tally.cbegin(); it != m_tally.cend(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return parts.join(QStringLiteral(", "));
}

// Inside, around the edges, far away, and at the ends of the coordinate range a window can report.
QPoint RandomUser::RandomPoint(QSize size)
{
    const auto coordinate = [this](int extent) {
        const int roll = m_random.bounded(10);
        if (roll < 6)
            return m_random.bounded(extent);
        if (roll < 8)
            return m_random.bounded(-24, extent + 24);
        if (roll < 9)
            return m_random.bounded(-100000, 100000);
        const int far[] = {-(1 << 30), -65536, -1, extent, 65535, 1 << 30};
        return far[m_random.bounded(int(std::size(far)))];
    };
    return {coordinate(size.width()), coordinate(size.height())};
}

Qt::KeyboardModifiers RandomUser::RandomModifiers()
{
    Qt::KeyboardModifiers modifiers;
    for (const Qt::KeyboardModifier modifier :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
        if (m_random.bounded(3) == 0)
            modifiers |= modifier;
    }
    if (m_random.bounded(8) == 0)
        modifiers |= Qt::KeypadModifier;
    return modifiers;
}

uint8_t RandomUser::RandomPaletteByte()
{
    return m_random.bounded(10) < 7 ? CommonColours[size_t(m_random.bounded(4))] : uint8_t(m_random.bounded(64));
}

// Mostly the colours a search looks for, so that searches find something; sometimes any byte,
// so values the NES cannot show appear too.
QByteArray RandomUser::RandomContent(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    const bool anyByte = m_random.bounded(3) == 0;
    for (char& byte : bytes)
        byte = char(anyByte && m_random.bounded(2) ? m_random.bounded(256) : RandomPaletteByte());
    return bytes;
}

QString RandomUser::RandomJumpText()
{
    static const char* const odd[] = {"", " ", "zz", "0x10", "-1", "1 0", "ffffffff", "80000000",
                                      "123456789", "1f\t", "7fffffff", "FFFF"};
    const int roll = m_random.bounded(100);
    if (roll < 60) {
        QString text = QString::number(m_random.bounded(2 * m_form.State().DataSize + 32), 16);
        if (m_random.bounded(2))
            text = text.toUpper();
        return text.rightJustified(m_random.bounded(int(text.size()), 9), QLatin1Char('0'));
    }
    if (roll < 75)
        return QString::asprintf("%08x", m_random.generate());
    return QString::fromLatin1(odd[m_random.bounded(int(std::size(odd)))]);
}

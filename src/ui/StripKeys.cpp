// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "StripKeys.h"

#include "GridGeometry.h"
#include "ImageWidget.h"
#include "KeyCommands.h"
#include "KeyboardFocusShown.h"
#include "ScreenReader.h"
#include "SquareNames.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

StripKeys::StripKeys(ImageWidget& strip, Layout layout) : QObject(&strip), m_strip(strip), m_layout(layout)
{
    strip.setFocusPolicy(Qt::TabFocus);
    strip.installEventFilter(this);
    m_shown = new KeyboardFocusShown(strip);
    connect(m_shown, &KeyboardFocusShown::Changed, this, &StripKeys::ShowFocus);
}

std::optional<int> StripKeys::VisibleFocus() const
{
    if (!m_shown->Visible())
        return std::nullopt;
    return Current();
}

// Only the ring changes: what the strip marks stays as its window last painted it.
void StripKeys::ShowFocus()
{
    const auto focus = VisibleFocus();
    m_strip.ShowKeyboardFocus(focus ? std::optional(KeyboardFocusRing(*focus)) : std::nullopt);
}

int StripKeys::Current() const
{
    if (m_layout.FocusIsSelection)
        return m_strip.FramedSquare().value_or(0);
    return m_strip.FocusSquare();
}

bool StripKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_strip)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            if (const auto selected = m_strip.FramedSquare())
                m_strip.SetFocusSquare(*selected);
            ShowFocus();
        }
        return false;
    }
    case QEvent::FocusOut:
        m_digits.Cancel();
        return false;
    // A click on the strip while it has the focus hides the ring but takes the focus along, so keys
    // go on from there.
    case QEvent::MouseButtonPress: {
        m_digits.Cancel();
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_strip.hasFocus() && !m_layout.FocusIsSelection) {
            const QPoint pixel = mouse->position().toPoint();
            MoveFocus(SquareUnderPixel(pixel.x(), pixel.y(), m_strip.width(), m_strip.height()));
        }
        return false;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return KeyPress(key->key(), key->modifiers(), key->text());
    }
    case QEvent::ShortcutOverride: {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_digits.Notice(key->key(), key->modifiers(), key->text());
        return false;
    }
    default:
        return false;
    }
}

ColourKey TypeColourKey(ColourNumberEntry& digits, QWidget& where, int key, Qt::KeyboardModifiers modifiers,
                        const QString& text)
{
    switch (digits.Key(key, modifiers, text)) {
    case ColourNumberEntry::Outcome::NoDigit:
        return {};
    case ColourNumberEntry::Outcome::Waiting:
        ScreenReader::Voice().Say(where, digits.WaitingText());
        return {true, std::nullopt};
    case ColourNumberEntry::Outcome::Refused:
        QApplication::beep();
        ScreenReader::Voice().Say(where, NoSuchColourText());
        return {true, std::nullopt};
    case ColourNumberEntry::Outcome::Complete:
        break;
    }
    return {true, digits.Value()};
}

// Only the keys the strip takes show its ring, and before a step moves it, so that a step after a
// click moves a ring that shows.
bool StripKeys::KeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const ColourKey typed = TypeColourKey(m_digits, m_strip, key, modifiers, text);
    const auto step = typed.Taken ? std::nullopt : StepForKey(key, modifiers, m_layout.RowKeys);
    const bool press = !typed.Taken && !m_layout.FocusIsSelection && IsPressKey(key, modifiers);
    if (!typed.Taken && !step && !press)
        return false;
    m_shown->KeyUsed();
    if (typed.Colour) {
        // What the colour did is the window's to say.
        if (!m_layout.FocusIsSelection)
            MoveFocus(*typed.Colour, false);
        emit ColourTyped(*typed.Colour);
    }
    if (typed.Taken)
        return true;
    if (step) {
        if (const auto next = SquareAfterStep(Current(), *step, m_layout.Count, m_layout.PerRow)) {
            if (m_layout.FocusIsSelection)
                emit Pressed(*next);
            MoveFocus(*next);
        }
        return true;
    }
    emit Pressed(Current());
    return true;
}

void StripKeys::MoveFocus(int square, bool speak)
{
    if (square < 0 || square >= m_layout.Count)
        return;
    const bool moved = square != m_strip.FocusSquare();
    m_strip.SetFocusSquare(square);
    if (moved && m_shown->Visible()) {
        ShowFocus();
        if (speak && m_strip.hasFocus())
            ScreenReader::Voice().Say(m_strip, m_strip.SquareName(square));
    }
}

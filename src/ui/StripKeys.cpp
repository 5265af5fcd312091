// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "StripKeys.h"

#include "GridGeometry.h"
#include "ImageWidget.h"
#include "KeyCommands.h"
#include "SquareNames.h"
#include "accessible/ScreenReaderAnnouncement.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

StripKeys::StripKeys(ImageWidget& strip, Layout layout) : QObject(&strip), m_strip(strip), m_layout(layout)
{
    strip.setFocusPolicy(Qt::TabFocus);
    strip.installEventFilter(this);
    // A click while the keyboard focus shows takes the focus along, so keys go on from there.
    connect(&strip, &ImageWidget::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        m_digits.Cancel();
        if (button != Qt::LeftButton || !m_visible || m_layout.FocusIsSelection)
            return;
        const int column = ClampToRange(x, 0, m_strip.width()) / CellPixels;
        const int row = ClampToRange(y, 0, m_strip.height()) / CellPixels;
        MoveFocus(row * m_layout.PerRow + column);
    });
}

std::optional<int> StripKeys::VisibleFocus() const
{
    if (!m_visible || !m_strip.hasFocus())
        return std::nullopt;
    return Current();
}

int StripKeys::Current() const
{
    if (m_layout.FocusIsSelection && m_strip.Squares().Selected)
        return m_strip.Squares().Selected().value_or(0);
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
            if (const auto selected = m_strip.SelectedSquare())
                m_strip.SetFocusSquare(*selected);
            m_visible = true;
            emit FocusChanged();
        } else if (m_visible) {
            emit FocusChanged();
        }
        return false;
    }
    case QEvent::FocusOut: {
        m_digits.Cancel();
        // Back from another window or a menu, the strip shows its keyboard focus as it left it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            emit FocusChanged();
        else
            Show(false);
        return false;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return KeyPress(key->key(), key->modifiers(), key->text());
    }
    default:
        return false;
    }
}

bool StripKeys::KeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (IsModifierKey(key))
        return false;
    if (const auto digit = HexDigitTyped(text, modifiers)) {
        Show(true);
        switch (m_digits.Type(*digit)) {
        case ColourNumberEntry::Outcome::Waiting:
            break;
        case ColourNumberEntry::Outcome::Refused:
            QApplication::beep();
            AnnounceToScreenReader(m_strip, NoSuchColourText());
            break;
        case ColourNumberEntry::Outcome::Complete:
            if (!m_layout.FocusIsSelection)
                MoveFocus(m_digits.Value());
            emit ColourTyped(m_digits.Value());
            break;
        }
        return true;
    }
    m_digits.Cancel();
    if (const auto step = StepForKey(key, modifiers, m_layout.RowKeys)) {
        Show(true);
        if (const auto next = SquareAfterStep(Current(), *step, m_layout.Count, m_layout.PerRow)) {
            if (m_layout.FocusIsSelection)
                emit Pressed(*next);
            MoveFocus(*next);
        }
        return true;
    }
    if (!m_layout.FocusIsSelection && IsPressKey(key, modifiers)) {
        Show(true);
        emit Pressed(Current());
        return true;
    }
    return false;
}

void StripKeys::MoveFocus(int square)
{
    if (square < 0 || square >= m_layout.Count)
        return;
    const bool moved = square != m_strip.FocusSquare();
    m_strip.SetFocusSquare(square);
    if (moved && m_visible) {
        emit FocusChanged();
        if (m_strip.hasFocus())
            AnnounceToScreenReader(m_strip, m_strip.Squares().Name(square));
    }
}

void StripKeys::Show(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit FocusChanged();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RowScrollBar.h"

#include "GridGeometry.h"

#include <QSignalBlocker>

#include <algorithm>

RowScrollBar::RowScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setRange(0, 0);
    setPageStep(1);
    setSingleStep(ScrollSmallStep);
    connect(this, &QAbstractSlider::actionTriggered, this, &RowScrollBar::FollowAction);
    connect(this, &QAbstractSlider::valueChanged, this, &RowScrollBar::FollowValue);
    // Letting go of the thumb counts as a movement to where it is, which catches a position the
    // keys had taken past the thumb.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { FollowAction(SliderMove); });
}

void RowScrollBar::SetMaximum(int32_t maximum)
{
    m_maximum = std::max(maximum, ScrollMinimum);
    const int32_t clamped = std::min(m_position, m_maximum);
    const bool moved = clamped != m_position;
    m_position = clamped;
    {
        const QSignalBlocker quiet(this);
        const ScrollThumb thumb = ScrollThumbFor(m_maximum);
        setRange(ScrollMinimum, thumb.Maximum);
        setPageStep(thumb.PageStep);
    }
    ShowThumb();
    if (moved)
        emit PositionChanged();
}

void RowScrollBar::SetPosition(int32_t position)
{
    m_position = std::clamp(position, ScrollMinimum, m_maximum);
    ShowThumb();
}

// Arrows, trough, dragging and the context menu's Top, Bottom, Page and Scroll entries all arrive
// here with Qt's proposal in sliderPosition(), before Qt takes it as the value. Qt steps from the
// thumb, but the keys may have taken the position past it: steps start from the position.
void RowScrollBar::FollowAction(int action)
{
    int32_t candidate = sliderPosition();
    switch (action) {
    case SliderNoAction:
        return;
    case SliderSingleStepAdd:
        candidate = m_position + ScrollSmallStep;
        break;
    case SliderSingleStepSub:
        candidate = m_position - ScrollSmallStep;
        break;
    case SliderPageStepAdd:
        candidate = m_position + ScrollLargeStep;
        break;
    case SliderPageStepSub:
        candidate = m_position - ScrollLargeStep;
        break;
    default:
        break;
    }
    const int32_t position = ThumbLimitedPosition(candidate, m_maximum);
    setSliderPosition(ThumbPosition(position, m_maximum));
    MoveTo(position);
}

// The context menu's "Scroll here" sets the value without an action.
void RowScrollBar::FollowValue(int value)
{
    const int32_t position = ThumbLimitedPosition(value, m_maximum);
    const int32_t thumb = ThumbPosition(position, m_maximum);
    if (thumb != value) {
        setValue(thumb);
        return;
    }
    MoveTo(position);
}

void RowScrollBar::ShowThumb()
{
    const QSignalBlocker quiet(this);
    setValue(ThumbPosition(m_position, m_maximum));
}

void RowScrollBar::MoveTo(int32_t position)
{
    if (position == m_position)
        return;
    m_position = position;
    emit PositionChanged();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "StatusTexts.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

void TForm1::UpdateScrollRange()
{
    ScrollBarRom->setRange(ScrollMinimum, ScrollMaximum(m_state.DataSize));
}

// Qt's page step is both the trough step and the thumb's length; the trough step is what must be
// right, and the thumb limit keeps the last page whole.
void TForm1::UpdateScrollPage()
{
    ScrollBarRom->setPageStep(ScrollLargeStep);
    ScrollBarRom->setSingleStep(ScrollSmallStep);
}

void TForm1::ScrollBarRomScroll(int action)
{
    if (action == QAbstractSlider::SliderNoAction)
        return;
    ScrollBarRom->setSliderPosition(ThumbLimitedPosition(ScrollBarRom->sliderPosition(), ScrollBarRom->maximum()));
}

void TForm1::ScrollBarRomChange()
{
    m_state.ViewAddress = ScrollBarRom->value() * RowBytes;
    DrawRom();
    StatusPanel1->setText(ViewText(m_state.ViewAddress, m_state.DataSize));
}

// Repaints once whether or not the position changes.
void TForm1::ScrollTo(int position)
{
    {
        const QSignalBlocker blocker(ScrollBarRom);
        ScrollBarRom->setValue(position);
    }
    ScrollBarRomChange();
}

void TForm1::ActAddrExecute(AddressCommand command)
{
    ScrollTo(AddressCommandPosition(m_state.ViewAddress, command, ScrollBarRom->maximum()));
}

void TForm1::MoveViewToCursor()
{
    m_state.ViewAddress = BringIntoView(m_state.ViewAddress, m_state.CursorAddress);
    ScrollTo(ScrollPositionForView(m_state.ViewAddress, ScrollBarRom->maximum()));
}

// The wheel does not scroll: the view moves only by the bar, the keys, a jump or a find.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBarRom && event->type() == QEvent::Wheel)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

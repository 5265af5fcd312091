// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "ImageWidget.h"
#include "KeyboardFocusShown.h"
#include "RowScrollBar.h"
#include "StatusTexts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

// The bar takes its page, steps and thumb limit on itself; only the range follows the data.
void TForm1::UpdateScrollRange()
{
    ScrollBarRom->SetMaximum(ScrollMaximum(m_state.DataSize));
}

void TForm1::ScrollBarRomChange()
{
    m_view.ViewAddress = ScrollBarRom->Position() * RowBytes;
    DrawRom();
    StatusPanel1->setText(ViewText(m_view.ViewAddress, m_state.DataSize));
}

// Repaints once whether or not the position changes.
void TForm1::ScrollTo(int position)
{
    ScrollBarRom->SetPosition(position);
    ScrollBarRomChange();
}

void TForm1::ActAddrExecute(AddressCommand command)
{
    ScrollTo(AddressCommandPosition(m_view.ViewAddress, command, ScrollBarRom->Maximum()));
}

// Jump and find repaint the grid and the status bar only: the palette strip deliberately keeps
// marking the colour it marked before.
void TForm1::MoveViewToCursor()
{
    m_view.ViewAddress = BringIntoView(m_view.ViewAddress, m_state.CursorAddress);
    ScrollTo(m_view.ViewAddress / RowBytes);
}

// The wheel does not scroll: the view moves only by the bar, the keys, a jump or a find. The
// grid's keys come here before the grid sees them; any other key, the window's commands included,
// a click or the focus leaving forgets a lone first digit typed on it.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBarRom && event->type() == QEvent::Wheel)
        return true;
    if (watched == ImageRom) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (ImageRomKeyPress(key->key(), key->modifiers(), key->text())) {
                m_gridFocusShown->KeyUsed();
                return true;
            }
            break;
        }
        case QEvent::ShortcutOverride: {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_gridDigits.Notice(key->key(), key->modifiers(), key->text());
            ShowGridFocus();
            break;
        }
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            m_gridDigits.Cancel();
            ShowGridFocus();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

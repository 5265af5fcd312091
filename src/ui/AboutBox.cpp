// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "AboutBox.h"

#include "AboutBoxPosition.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

AboutBox::AboutBox(const QString& text, QPoint topLeft, QWidget* parent)
    : QMessageBox(QMessageBox::Information, QStringLiteral("情報"), text, QMessageBox::Yes, parent),
      m_topLeft(topLeft)
{
    button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    setDefaultButton(QMessageBox::Yes);
}

void AboutBox::showEvent(QShowEvent* event)
{
    // The message box sizes itself while being shown, so only now is the size known that
    // centring needs.
    QMessageBox::showEvent(event);
    if (!event->spontaneous())
        move(AboutBoxPosition(m_topLeft, frameGeometry().size(), screen()->geometry()));
}

// A message box makes its only button the escape button, which lets Esc close the box. That
// button must stay the escape button, though: it is what the title-bar close button presses.
void AboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel))
        return;
    QMessageBox::keyPressEvent(event);
}

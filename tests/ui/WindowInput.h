// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "JumpDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

// A press and release of the left button on a picture's square, as a click on it.
inline void ClickSquare(QWidget* picture, int square)
{
    const QPoint centre(square % 16 * 16 + 8, square / 16 * 16 + 8);
    QTest::mousePress(picture, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, centre);
}

// Answers the jump dialog the next command opens, from inside its event loop.
inline void AnswerJump(const QString& text)
{
    QTimer::singleShot(0, [text] {
        auto* dialog = qobject_cast<TJumpDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("the jump dialog is not open");
        dialog->EditAddress->setText(text);
        QTest::keyClick(dialog->EditAddress, Qt::Key_Return);
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

class QAccessibleInterface;
class QObject;
class QWidget;
class ScreenReader;

// The voice the windows say everything through (ScreenReader), which knows how it is done on each
// Qt version: Qt 6.8 and later announce a text; before that there is no such event, and a
// notification shown in the window is what a screen reader speaks. A text is said once: a window
// shown again says nothing it said before. Where the user is on a picture of squares the screen
// reader reads from the picture's own description, so where a text names that, that part is left
// out whenever the screen reader has just read it there.
[[nodiscard]] ScreenReader& ScreenReaderVoice();

// A picture's accessible side says here that it has just told the screen reader where the user is
// on the picture now, as its changed description.
void NoteWhereSaid(const QWidget& picture);

// The accessible side of that notification, for the factory; nothing for any other object.
QAccessibleInterface* NotificationAccessibleFor(QObject* object);

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "ScreenReaderText.h"

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// Everything the program says to a screen reader goes through one object behind these functions,
// which knows how it is done on each Qt version: Qt 6.8 and later announce a text; before that
// there is no such event, and a notification shown in the window is what a screen reader speaks.
// A text is said once: a window shown again says nothing it said before. Where the user is on a
// picture of squares the screen reader reads from the picture's own description, so where a text
// names that, that part is left out whenever the screen reader has just read it there.

// Has a screen reader speak a short text now, without moving its focus: the selected byte after a
// move or a change, the result of a search that shows nothing new. A text that names only where
// the user is on source is left out by the rule above.
void AnnounceToScreenReader(QWidget& source, const QString& text);

// The same, but while source's window is not the active one (a dialog has just closed over it and
// the desktop has not handed the focus back yet) not before it is again: a screen reader passes
// over what an inactive window says. A later text for the same window replaces one still waiting.
void AnnounceToScreenReaderOnceActive(QWidget& source, const QString& text);
void AnnounceToScreenReaderOnceActive(QWidget& source, const ScreenReaderText& text);

// A picture's accessible side says here that it has just told the screen reader where the user is
// on the picture now, as its changed description.
void NoteWhereTold(const QWidget& picture);

// The accessible side of that notification, for the factory; nothing for any other object.
QAccessibleInterface* AnnouncementAccessibleFor(QObject* object);

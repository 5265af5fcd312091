// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What screen readers see of the program's own controls: the pictures of squares as tables, the
// plain panels as panels, the menus' items with the shortcuts drawn beside them.
QAccessibleInterface* AccessibleFor(const QString& className, QObject* object);

// Once for the application: installs that factory, and the voice the windows speak through.
void InstallAccessibility();

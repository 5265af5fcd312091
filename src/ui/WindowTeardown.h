// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <initializer_list>

class QObject;

// How a window with pictures goes. Its pictures, their keys and their accessible squares call back
// into the window and read its fields through functions that hold a plain pointer to it. Qt would
// delete them only after the window's own fields, from QObject's destructor, and on the way a
// screen reader may press a square or the focus may leave a strip. So a window's destructor first
// cuts every callback from callers to it, then deletes parts, while the window is still whole.
void TearDownWindow(QObject& window, std::initializer_list<QObject*> callers, std::initializer_list<QObject*> parts);

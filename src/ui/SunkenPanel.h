// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QRect>

class QFrame;
class QWidget;

// The border of every panel that holds an image, one on each side.
inline constexpr int SunkenBorder = 2;

// A panel with a sunken border of SunkenBorder pixels, so its client area is the geometry less
// that border on each side.
QFrame* SunkenPanel(QWidget* parent, const QRect& geometry);

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "ColourNumberEntry.h"

#include <QObject>

#include <optional>

class ImageWidget;
class KeyboardFocusShown;
class QWidget;

// A key on a picture that takes colour numbers, the grid or a strip: a lone first digit waits and a
// screen reader hears it, a number above 3F is refused with a beep and words for a screen reader.
// Taken when the key was a digit; the colour when it was the second of two that name one.
struct ColourKey {
    bool Taken = false;
    std::optional<uint8_t> Colour;
};
[[nodiscard]] ColourKey TypeColourKey(ColourNumberEntry& digits, QWidget& where, int key,
                                      Qt::KeyboardModifiers modifiers, const QString& text);

// The keyboard on a strip of squares: the palette strips of both windows and the search pattern,
// all handled here. A strip is reached by Tab only, so a click never gives it the focus and a
// mouse user never sees the keyboard focus. There Left, Right, Home and End (and Up and Down where
// the window leaves them free) move the keyboard focus; Enter or Space presses the focused square;
// two hexadecimal digits name a colour. The focus is shown as KeyboardFocusShown says, as a ring
// over the strip that never changes what the strip marks.
class StripKeys final : public QObject {
    Q_OBJECT
public:
    struct Layout {
        int Count = 0;
        int PerRow = 0;
        // Up and Down step by rows, where they are not the window's view commands.
        bool RowKeys = false;
        // The keyboard focus is the strip's selection (the search pattern's slot), so each step
        // chooses a square and Enter and Space are left to the window.
        bool FocusIsSelection = false;
    };

    StripKeys(ImageWidget& strip, Layout layout);

    // The square marked as focused, while the strip shows its keyboard focus.
    [[nodiscard]] std::optional<int> VisibleFocus() const;
    // Puts the ring where the focus is; for a strip whose focus is its selection, the owner calls
    // it after choosing another square.
    void ShowFocus();

signals:    // A step chose a square (for a strip whose focus is its selection), or Enter or Space pressed one.
    void Pressed(int square);
    // Two digits named a colour 00..3F.
    void ColourTyped(uint8_t colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void MoveFocus(int square, bool speak = true);
    [[nodiscard]] int Current() const;

    ImageWidget& m_strip;
    Layout m_layout;
    KeyboardFocusShown* m_shown = nullptr;
    ColourNumberEntry m_digits;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PaletteTable.h"

class HexLabelSheet;

#include <QImage>
#include <QWidget>

#include <optional>
#include <span>

// A picture of 16 x 16 squares kept in an off-screen image of the widget's size. It draws into the
// image and repaints at once, which copies it to the screen in one go, so nothing flickers. Each
// kind of picture (the cell grid, a palette strip, the search pattern) owns what it shows and says
// what a press on it means; the press, drag and release are the same for all and handled here.
//
// What it shows as squares is there for those who read it rather than see it (the accessible table
// is one such reader): how many, what each is called, which one is framed as selected and which has
// the keyboard focus, all as the picture last painted them, with signals when that changed.
class ImageWidget : public QWidget {
    Q_OBJECT
public:
    ImageWidget(int width, int height, QWidget* parent);
    ~ImageWidget() override;
    ImageWidget(const ImageWidget&) = delete;
    ImageWidget& operator=(const ImageWidget&) = delete;

    [[nodiscard]] const QImage& Canvas() const { return m_canvas; }
    // Right and bottom edges exclusive.
    void FillRect(const QRect& rect, Rgb colour);
    void FrameRect(const QRect& rect, Rgb colour);
    // Fills whole rows of side x side squares, one colour each, left to right and top to bottom.
    void FillSquares(std::span<const Rgb> colours, int side);
    // Paints only the label's stroke and outline pixels, with its top-left corner at (x, y).
    void DrawLabel(const HexLabelSheet& sheet, int x, int y, int value);
    // Frames one square in white and labels it with value.
    void MarkSquare(const HexLabelSheet& labels, int square, int value);
    void RepaintNow();

    // The keyboard focus: a ring of alternating black and white pixels along the inside of ring's
    // edge, which shows on every colour and never looks like the white selection frame. It lies over
    // the picture, not in it, so showing, moving or hiding it never changes what the picture marks.
    void ShowKeyboardFocus(std::optional<QRect> ring);
    [[nodiscard]] std::optional<QRect> KeyboardFocus() const { return m_focusRing; }
    // The picture as the screen shows it, with the keyboard focus.
    [[nodiscard]] QImage Shown() const;

    // The mouse, in pixels relative to the picture's top-left corner, which may lie outside it while
    // a button is held. A press of the left button starts a drag, a press of another button or the
    // release of any ends it; the press and every movement while the drag lasts point at the square
    // under the pointer, the nearest one once the pointer has left the picture.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // 1 while the left button drags over the picture, else 0.
    [[nodiscard]] int32_t Dragging() const { return m_dragging; }
    // A left click at the middle of a square, for those who press it without a mouse; only while
    // the picture is shown.
    void PressSquare(int square);

    // A screen reader may ask while a picture is still being made or already being destroyed, when
    // these answer for no squares.
    [[nodiscard]] virtual int SquareCount() const;
    [[nodiscard]] virtual QString SquareName(int square) const;
    [[nodiscard]] std::optional<int> FramedSquare() const;
    [[nodiscard]] int FocusSquare() const { return m_focusSquare; }
    void SetFocusSquare(int square);
    // Where the user is on the picture, as a screen reader reads it: the square with the keyboard
    // focus, unless the picture has a selected item that may lie outside it (the grid's byte).
    [[nodiscard]] virtual QString WhereText() const;

signals:
    // Every square may show something else now (another page of the file).
    void SquaresRenewed();
    void FrameMoved();
    void SquareRenamed(int square);
    void FocusSquareMoved();

protected:
    // What pointing at a square means is the picture's own.
    virtual void SquarePointed(int square) = 0;
    // The square painted framed, or none.
    void SetFramedSquare(std::optional<int> square) { m_framedSquare = square; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_canvas;
    std::optional<QRect> m_focusRing;
    int32_t m_dragging = 0;
    std::optional<int> m_framedSquare;
    int m_focusSquare = 0;
};

// Where the keyboard focus ring of a square goes: one pixel inside its edge, so it leaves the white
// selection frame and the label whole.
[[nodiscard]] QRect KeyboardFocusRing(int square);

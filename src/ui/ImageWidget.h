// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PaletteTable.h"
#include "SquareContent.h"

class HexLabelSheet;

#include <QImage>
#include <QWidget>

#include <optional>
#include <span>
#include <utility>

// A picture kept in an off-screen image of the widget's size. The program draws into the image and
// asks for an immediate repaint, which copies it to the screen in one go, so nothing flickers.
// Mouse events arrive as pixel coordinates relative to the widget's top-left corner; while a button
// is held they keep coming from outside the widget.
class ImageWidget final : public QWidget {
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
    void RepaintNow();

    // The keyboard focus: a ring of alternating black and white pixels along the inside of ring's
    // edge, which shows on every colour and never looks like the white selection frame. It lies over
    // the picture, not in it, so showing, moving or hiding it never changes what the picture marks.
    void ShowKeyboardFocus(std::optional<QRect> ring);
    [[nodiscard]] std::optional<QRect> KeyboardFocus() const { return m_focusRing; }
    // The picture as the screen shows it, with the keyboard focus.
    [[nodiscard]] QImage Shown() const;

    // A left click at the middle of a square, for those who press it without a mouse. Squares that
    // lie outside the picture are not pressed.
    void PressSquare(int square);

    // What the picture shows as squares, for those who read it rather than see it (the accessible
    // table is one such reader): how many, what each is called, which is selected and which has the
    // keyboard focus. Whoever paints the picture says here when that changed.
    void SetSquares(SquareContent content);
    [[nodiscard]] const SquareContent& Squares() const { return m_squares; }
    // The square framed as selected, as whoever paints the picture last framed it: what the picture
    // shows, which need not be what the document holds now (the strip after an open or a jump).
    void SetSelectedSquare(std::optional<int> square) { m_selectedSquare = square; }
    [[nodiscard]] std::optional<int> SelectedSquare() const;
    [[nodiscard]] int FocusSquare() const { return m_focusSquare; }
    void SetFocusSquare(int square);
    // Where the user is on the picture, as a screen reader reads it: the selected item, also where it
    // lies outside the picture, or else the square with the keyboard focus.
    [[nodiscard]] QString WhereText() const;
    void NoteNewSquares();
    void NoteSelectionMoved();
    void NoteSquareRenamed(int square);

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // Every square may show something else now (another page of the file).
    void SquaresRenewed();
    void SelectionMoved();
    void SquareRenamed(int square);
    void FocusSquareMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_canvas;
    std::optional<QRect> m_focusRing;
    SquareContent m_squares;
    std::optional<int> m_selectedSquare;
    int m_focusSquare = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ImageWidget.h"

#include "GridGeometry.h"
#include "HexLabelSheet.h"
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr Rgb SelectionFrame{255, 255, 255};

QRgb ToQRgb(Rgb colour)
{
    return qRgb(colour.Red, colour.Green, colour.Blue);
}

QPoint PixelOf(const QMouseEvent* event)
{
    const QPointF position = event->position();
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

} // namespace

ImageWidget::ImageWidget(int width, int height, QWidget* parent)
    : QWidget(parent), m_canvas(width, height, QImage::Format_RGB32)
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.fill(Qt::black);
}

// The focus leaves while this is still a whole picture: QWidget's destructor would take it away
// later, when the keyboard helpers that answer the focus change could only reach a half-destroyed
// one.
ImageWidget::~ImageWidget()
{
    if (hasFocus())
        clearFocus();
}

// Straight into the scanlines: setting up a painter for each rectangle costs more than its pixels.
void ImageWidget::FillRect(const QRect& rect, Rgb colour)
{
    const QRect area = rect & m_canvas.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(m_canvas.scanLine(y)) + area.left(), area.width(), ToQRgb(colour));
}

void ImageWidget::FrameRect(const QRect& rect, Rgb colour)
{
    FillRect({rect.left(), rect.top(), rect.width(), 1}, colour);
    FillRect({rect.left(), rect.bottom(), rect.width(), 1}, colour);
    FillRect({rect.left(), rect.top(), 1, rect.height()}, colour);
    FillRect({rect.right(), rect.top(), 1, rect.height()}, colour);
}

// Each row of squares is one scanline, built once and copied down the squares' height.
void ImageWidget::FillSquares(std::span<const Rgb> colours, int side)
{
    const auto perRow = size_t(m_canvas.width() / side);
    const auto lineBytes = perRow * size_t(side) * sizeof(QRgb);
    Q_ASSERT(colours.size() % perRow == 0 && colours.size() / perRow * size_t(side) <= size_t(m_canvas.height()));
    uchar* const pixels = m_canvas.bits();
    const qsizetype stride = m_canvas.bytesPerLine();
    for (size_t first = 0; first < colours.size(); first += perRow) {
        uchar* const top = pixels + qsizetype(first / perRow) * side * stride;
        auto* line = reinterpret_cast<QRgb*>(top);
        for (size_t column = 0; column < perRow; ++column)
            std::fill_n(line + column * size_t(side), side, ToQRgb(colours[first + column]));
        for (int y = 1; y < side; ++y)
            std::memcpy(top + y * stride, line, lineBytes);
    }
}

void ImageWidget::DrawLabel(const HexLabelSheet& sheet, int x, int y, int value)
{
    const QRgb stroke = qRgb(LabelStrokeColour.Red, LabelStrokeColour.Green, LabelStrokeColour.Blue);
    const QRgb outline = qRgb(LabelOutlineColour.Red, LabelOutlineColour.Green, LabelOutlineColour.Blue);
    for (int row = 0; row < LabelHeight; ++row) {
        if (y + row < 0 || y + row >= m_canvas.height())
            continue;
        auto* line = reinterpret_cast<QRgb*>(m_canvas.scanLine(y + row));
        for (int column = 0; column < LabelWidth; ++column) {
            if (x + column < 0 || x + column >= m_canvas.width())
                continue;
            switch (sheet.Pixel(value, column, row)) {
            case LabelPixel::Stroke:
                line[x + column] = stroke;
                break;
            case LabelPixel::Outline:
                line[x + column] = outline;
                break;
            case LabelPixel::Transparent:
                break;
            }
        }
    }
}

void ImageWidget::MarkSquare(const HexLabelSheet& labels, int square, int value)
{
    const QPoint origin = CellOrigin(square);
    FrameRect(QRect(origin, QSize(CellPixels, CellPixels)), SelectionFrame);
    DrawLabel(labels, origin.x() + LabelLeftInCell, origin.y() + LabelTopInCell, value);
}

void ImageWidget::RepaintNow()
{
    repaint();
}

void ImageWidget::ShowKeyboardFocus(std::optional<QRect> ring)
{
    if (ring == m_focusRing)
        return;
    m_focusRing = ring;
    repaint();
}

QImage ImageWidget::Shown() const
{
    QImage shown = m_canvas.copy();
    if (!m_focusRing)
        return shown;
    const QRect ring = *m_focusRing & shown.rect();
    const auto dot = [&shown](int x, int y) {
        shown.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    };
    for (int x = ring.left(); x <= ring.right(); ++x) {
        dot(x, ring.top());
        dot(x, ring.bottom());
    }
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        dot(ring.left(), y);
        dot(ring.right(), y);
    }
    return shown;
}

void ImageWidget::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    m_dragging = button == Qt::LeftButton ? 1 : 0;
    MouseMove(shift, x, y);
}

void ImageWidget::MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (m_dragging == 1)
        SquarePointed(SquareUnderPixel(x, y, m_canvas.width(), m_canvas.height()));
}

void ImageWidget::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    m_dragging = 0;
}

// Squares that lie outside the picture are not pressed, and nothing is on a picture that is not
// shown, where no click could reach it: a window being destroyed hides itself first.
void ImageWidget::PressSquare(int square)
{
    if (!isVisible() || square < 0 || square >= m_canvas.width() / CellPixels * (m_canvas.height() / CellPixels))
        return;
    const QPoint middle = CellOrigin(square) + QPoint(CellPixels / 2, CellPixels / 2);
    if (!rect().contains(middle))
        return;
    MouseDown(Qt::LeftButton, Qt::NoModifier, middle.x(), middle.y());
    MouseUp(Qt::LeftButton, Qt::NoModifier, middle.x(), middle.y());
}

void ImageWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_focusRing)
        painter.drawImage(event->rect(), Shown(), event->rect());
    else
        painter.drawImage(event->rect(), m_canvas, event->rect());
}

void ImageWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint pixel = PixelOf(event);
    MouseDown(event->button(), event->modifiers(), pixel.x(), pixel.y());
}

void ImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pixel = PixelOf(event);
    MouseMove(event->modifiers(), pixel.x(), pixel.y());
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pixel = PixelOf(event);
    MouseUp(event->button(), event->modifiers(), pixel.x(), pixel.y());
}

int ImageWidget::SquareCount() const
{
    return 0;
}

QString ImageWidget::SquareName(int) const
{
    return {};
}

std::optional<int> ImageWidget::FramedSquare() const
{
    if (!m_framedSquare || *m_framedSquare < 0 || *m_framedSquare >= SquareCount())
        return std::nullopt;
    return m_framedSquare;
}

void ImageWidget::SetFocusSquare(int square)
{
    if (square < 0 || square >= SquareCount() || square == m_focusSquare)
        return;
    m_focusSquare = square;
    emit FocusSquareMoved();
}

QString ImageWidget::WhereText() const
{
    return SquareCount() > 0 ? SquareName(m_focusSquare) : QString();
}

QRect KeyboardFocusRing(int square)
{
    return QRect(CellOrigin(square), QSize(CellPixels, CellPixels)).adjusted(1, 1, -1, -1);
}

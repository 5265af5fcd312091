#include "ImageWidget.h"

#include "HexLabelSheet.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

QColor ToQColor(Rgb colour)
{
    return {colour.Red, colour.Green, colour.Blue};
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

void ImageWidget::FillRect(const QRect& rect, Rgb colour)
{
    QPainter painter(&m_canvas);
    painter.fillRect(rect, ToQColor(colour));
}

void ImageWidget::FrameRect(const QRect& rect, Rgb colour)
{
    QPainter painter(&m_canvas);
    const QColor pen = ToQColor(colour);
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, pen);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, pen);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), pen);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), pen);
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

void ImageWidget::RepaintNow()
{
    repaint();
}

void ImageWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_canvas, event->rect());
}

void ImageWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint pixel = PixelOf(event);
    emit MouseDown(event->button(), event->modifiers(), pixel.x(), pixel.y());
}

void ImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pixel = PixelOf(event);
    emit MouseMove(event->modifiers(), pixel.x(), pixel.y());
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pixel = PixelOf(event);
    emit MouseUp(event->button(), event->modifiers(), pixel.x(), pixel.y());
}

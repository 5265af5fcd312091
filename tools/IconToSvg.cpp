// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include <QColor>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>

// Writes the program's pixel-art icon as the scalable picture a desktop theme asks for: one
// square per pixel, runs of a colour along a row joined into one rectangle, drawn with crisp edges
// so that at any size it shows the picture's squares rather than a blur of them.
int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.xpm OUTPUT.svg\n", argc > 0 ? argv[0] : "tintwright_iconsvg");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QImage icon = QImage(input).convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull()) {
        std::fprintf(stderr, "cannot read icon %s\n", qPrintable(input));
        return 1;
    }

    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n"
                                 "<!-- SPDX-FileCopyrightText: 2026 the Tintwright authors -->\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                 "viewBox=\"0 0 %1 %2\" shape-rendering=\"crispEdges\">\n")
                      .arg(icon.width())
                      .arg(icon.height());
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width();) {
            const QRgb colour = icon.pixel(x, y);
            int end = x + 1;
            while (end < icon.width() && icon.pixel(end, y) == colour)
                ++end;
            if (qAlpha(colour) == 255)
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                           .arg(x)
                           .arg(y)
                           .arg(end - x)
                           .arg(QColor(colour).name());
            x = end;
        }
    }
    svg += QStringLiteral("</svg>\n");

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "cannot write icon %s: %s\n", qPrintable(output), qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

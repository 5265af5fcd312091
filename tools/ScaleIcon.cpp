// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>

// Writes the program's pixel-art icon at one of the sizes a desktop theme asks for. Nearest
// neighbour keeps the hard edges between the colour squares; smoothing would blur them into
// colours the icon does not have. Scaling down drops whole rows and columns, the one-pixel grid
// lines among them, so a size below the picture's own must be drawn for that size instead.
int main(int argc, char* argv[])
{
    bool sizeOk = false;
    const int size = argc == 4 ? QString::fromLocal8Bit(argv[3]).toInt(&sizeOk) : 0;
    if (!sizeOk || size <= 0) {
        std::fprintf(stderr, "usage: %s INPUT.xpm OUTPUT.png SIZE\n", argc > 0 ? argv[0] : "tintwright_iconscale");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    const QImage icon(input);
    if (icon.isNull()) {
        std::fprintf(stderr, "cannot read icon %s\n", qPrintable(input));
        return 1;
    }
    if (size < icon.width() || size < icon.height()) {
        std::fprintf(stderr, "icon %s is %dx%d: a %dx%d icon needs a picture drawn for that size\n", qPrintable(input),
                     icon.width(), icon.height(), size, size);
        return 1;
    }
    const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || !scaled.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "cannot write icon %s: %s\n", qPrintable(output), qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

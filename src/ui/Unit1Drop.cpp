// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

// A file dropped from a file manager opens exactly as File › Open opens it.

#include "Unit1.h"

#include "NativePath.h"
#include "PathKind.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>

namespace {

// The file a drag would open, if the window takes it now: never while a dialog waits for an
// answer. Only Copy or Link is taken: accepting a Move would let the file manager delete the file
// once it was dropped. A folder is refused while it is still over the window, so the pointer says
// so before it is let go.
std::optional<QByteArray> DroppableRom(const QDropEvent& event)
{
    if (QApplication::activeModalWidget() || !event.mimeData()->hasUrls()
        || !(event.possibleActions() & (Qt::CopyAction | Qt::LinkAction)))
        return std::nullopt;
    auto path = SingleDroppedFile(*event.mimeData());
    if (path && IsFolder(*path))
        return std::nullopt;
    return path;
}

void TakeDrop(QDropEvent& event)
{
    event.setDropAction(event.possibleActions() & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    event.accept();
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppableRom(*event))
        TakeDrop(*event);
    else
        event->ignore();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    if (DroppableRom(*event))
        TakeDrop(*event);
    else
        event->ignore();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const auto path = DroppableRom(*event);
    if (!path) {
        event->ignore();
        return;
    }
    TakeDrop(*event);
    // Opened once the drop is over: an error box inside the drop would hold the file manager
    // waiting for the drop to finish.
    QMetaObject::invokeMethod(this, [this, path = *path] { OpenRom(path); }, Qt::QueuedConnection);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "EditorState.h"

#include <QObject>

// The open document: the editor state with the one place that changes its bytes and its selection.
// Views learn of every change from its signals, not from whoever made it, so a view never reaches
// into the window that owns the document. What the window shows of it is the window's own.
class RomDocument final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] const EditorState& State() const { return m_state; }

    void Clear();
    void Adopt(const QByteArray& path, QByteArray bytes, const FileOrigin& origin = {});
    // The file a Save As chose, written or not; the bytes stay as they are.
    void Rename(const QByteArray& path, const std::optional<FileOrigin>& origin);
    // Where the file's path led once a save went through, so that the next save knows the file
    // this one wrote.
    void RememberOrigin(const FileOrigin& origin);
    // The selected byte becomes value; false, with nothing changed or emitted, when there is no
    // selected byte or it already holds value.
    bool StoreAtCursor(uint8_t value);
    void MoveCursor(int32_t address);

signals:
    void BytesChanged(int32_t first, int32_t count);

private:
    EditorState m_state;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "HexLabelSheet.h"
#include "PaletteTable.h"
#include "PatternSearch.h"

#include <QImage>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>

#include <array>
#include <optional>

class FormFixture;
class TForm1;
class TJumpDialog;
class TSearchDlg;
class QWidget;

// A user who does anything at all to the main window: presses, drags and releases every button
// anywhere, types every shortcut with and without extra modifiers, scrolls, opens files of awkward
// sizes, saves, jumps and searches through the real dialogs. After each act it checks the editor's
// invariants and that the grid shows exactly what the state holds; the first broken rule is kept
// in Problem().
class RandomUser {
public:
    RandomUser(TForm1& form, FormFixture& fixture, const PaletteTable& palette, quint32 seed);

    void Act();
    [[nodiscard]] const QString& Problem() const { return m_problem; }
    [[nodiscard]] QString RecentEvents() const { return m_recent.join(QLatin1Char('\n')); }
    [[nodiscard]] QString Tally() const;

private:
    // What an act leads the checks to expect beyond the invariants.
    struct Snapshot {
        int32_t Cursor = 0;
        int32_t View = 0;
        int32_t Size = 0;
        QByteArray Path;
    };
    struct Expectation {
        Snapshot Before;
        std::optional<int32_t> Cursor;
        bool CursorShown = false;
        bool ViewUnchanged = false;
        bool BarMoved = false;
        // A failed or cancelled open: document, cursor and view as they were.
        bool Unchanged = false;
        std::optional<bool> Armed;
        bool Saved = false;
        std::optional<QByteArray> SavedAs;
        std::optional<QByteArray> Opened;
        QByteArray OpenedBytes;
    };

    void Mouse();
    void Key();
    void Scroll();
    void Wheel();
    void Open();
    void SaveAs();
    void Command();
    void Search(bool forward);

    void AnswerDialog();
    void AnswerJump(TJumpDialog& dialog);
    void AnswerSearch(TSearchDlg& dialog);
    void PressAround(QWidget* widget);

    void Check();
    void CheckState();
    void CheckPicture();
    [[nodiscard]] bool GridShows(int32_t framedCursor);
    void CheckExpectation();
    void Fail(const QString& problem);

    void Note(const QString& event);
    void Reactivate();
    [[nodiscard]] QPoint RandomPoint(QSize size);
    [[nodiscard]] Qt::KeyboardModifiers RandomModifiers();
    [[nodiscard]] QByteArray RandomContent(int size);
    [[nodiscard]] uint8_t RandomPaletteByte();
    [[nodiscard]] QString RandomJumpText();

    TForm1& m_form;
    FormFixture& m_fixture;
    PaletteTable m_palette;
    HexLabelSheet m_labels;
    QImage m_reference;
    QRandomGenerator m_random;
    QTimer m_dialogAnswer;

    Qt::MouseButtons m_held;
    QWidget* m_grabber = nullptr;
    // The cursor the grid last painted. A press on the cell last chosen with the mouse moves the
    // cursor without a repaint, so after a jump or a find the frame may rightly lag behind.
    int32_t m_framed = 0;
    bool m_gridMouse = false;
    bool m_lagging = false;
    Expectation m_expect;
    // The pattern the search dialog showed when it last closed with Search.
    PatternBytes m_armedPattern{};
    QString m_problem;
    QStringList m_recent;
    QMap<QString, int> m_tally;
    int m_event = 0;
};

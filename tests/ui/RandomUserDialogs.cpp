// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RandomUser.h"

#include "FileWorkWindow.h"
#include "FormFixture.h"
#include "ImageWidget.h"
#include "JumpAddress.h"
#include "JumpDlg.h"
#include "PlainPatternSearch.h"
#include "RandomEvents.h"
#include "SearchPatternInput.h"
#include "Unit2.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

// The two modal dialogs, answered from inside their event loops by a zero-time timer that the
// command opening them started.
void RandomUser::AnswerDialog()
{
    QWidget* dialog = QApplication::activeModalWidget();
    // A save or open that takes its time shows its own window, which is not to be answered.
    if (qobject_cast<FileWorkWindow*>(dialog)) {
        m_dialogAnswer.start();
        return;
    }
    if (auto* jump = qobject_cast<TJumpDialog*>(dialog))
        AnswerJump(*jump);
    else if (auto* search = qobject_cast<TSearchDlg*>(dialog))
        AnswerSearch(*search);
    else
        Fail(QStringLiteral("the answer to a dialog came with no dialog open"));
}

namespace {

// The jump dialog's rule written out: one to eight hexadecimal digits and nothing else, read as a
// 32-bit pattern; one that comes out negative is no address, and past the end is the last byte.
std::optional<int32_t> ExpectedJumpCursor(const QString& text, int32_t dataSize)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    if (dataSize <= 0 || !digits.match(text).hasMatch())
        return std::nullopt;
    const auto address = static_cast<int32_t>(text.toUInt(nullptr, 16));
    if (address < 0)
        return std::nullopt;
    return std::min(address, dataSize - 1);
}

} // namespace

void RandomUser::AnswerJump(TJumpDialog& dialog)
{
    const EditorState& state = m_form.State();
    const EditorView& view = m_form.View();
    if (dialog.EditAddress->text() != QString::asprintf("%08x", unsigned(view.ViewAddress)))
        Fail(QStringLiteral("the jump dialog opened with %1").arg(dialog.EditAddress->text()));
    dialog.EditAddress->setText(RandomJumpText());
    const QString text = dialog.EditAddress->text();
    if (m_random.bounded(3) == 0) {
        QTest::keyClick(&m_form, Qt::Key_PageDown);
        if (view.ViewAddress != m_expect.Before.View)
            Fail(QStringLiteral("Page Down reached the main window behind the jump dialog"));
    }
    m_expect.Cursor = state.CursorAddress;
    const int close = m_random.bounded(10);
    Note(QStringLiteral("  jump dialog: \"%1\", closed by %2")
             .arg(text, close < 8    ? QStringLiteral("Enter")
                        : close == 8 ? QStringLiteral("Esc")
                                     : QStringLiteral("its close button")));
    if (close < 8) {
        if (const auto cursor = ExpectedJumpCursor(text, state.DataSize)) {
            m_expect.Cursor = *cursor;
            m_expect.CursorShown = true;
        }
        QTest::keyClick(dialog.EditAddress, Qt::Key_Return);
    } else if (close == 8) {
        QTest::keyClick(dialog.EditAddress, Qt::Key_Escape);
    } else {
        dialog.close();
    }
    ++m_tally[QStringLiteral("jump dialog")];
}

void RandomUser::AnswerSearch(TSearchDlg& dialog)
{
    const int presses = m_random.bounded(9);
    for (int i = 0; i < presses; ++i)
        PressAround(m_random.bounded(3) == 0 ? static_cast<ImageWidget*>(dialog.ImageDat) : dialog.ImagePal);
    if (m_random.bounded(4) == 0)
        QTest::keyClick(&dialog, Qt::Key_Escape);

    // The field, the four squares and the chosen one agree, and every colour is one of the 64. The
    // squares' names give the number first, then the colour's name.
    const PatternBytes p = ShownPattern(dialog);
    const int slot = ShownSlot(dialog);
    bool patternOk = slot >= 0 && slot < 4
        && dialog.EditDat->text() == QString::asprintf("%02X %02X %02X %02X", p[0], p[1], p[2], p[3]);
    for (int i = 0; i < 4; ++i)
        patternOk = patternOk && p[size_t(i)] < 64
            && dialog.ImageDat->SquareName(i).startsWith(QString::asprintf("%d of 4: %02X, ", i + 1, p[size_t(i)]));
    if (!patternOk || dialog.ImageDat->Dragging() != 0 || dialog.ImagePal->Dragging() != 0)
        Fail(QStringLiteral("the search dialog's state is broken: slot %1, text %2")
                 .arg(slot)
                 .arg(dialog.EditDat->text()));

    const bool accept = m_random.bounded(4) != 0;
    Note(QStringLiteral("  search dialog: %1 presses, pattern %2, %3")
             .arg(presses)
             .arg(dialog.EditDat->text(), accept ? QStringLiteral("Search") : QStringLiteral("closed")));
    m_expect.Cursor = m_form.State().CursorAddress;
    m_expect.Armed = accept;
    if (accept) {
        m_armedPattern = p;
        const EditorState& state = m_form.State();
        if (state.HasData()) {
            const auto found = PlainPatternSearch(*state.RomData, state.CursorAddress, p, true);
            m_expect.Cursor = found.value_or(state.CursorAddress);
            m_expect.CursorShown = found.has_value();
        }
        QTest::keyClick(&dialog, Qt::Key_Return);
    } else {
        dialog.close();
    }
    ++m_tally[QStringLiteral("search dialog")];
}

// A press on the dialog's pattern or palette strip, mostly on a slot or a common colour, sometimes
// anywhere; sometimes dragged before the release.
void RandomUser::PressAround(QWidget* widget)
{
    const bool pattern = widget->width() == 64;
    QPoint pos = RandomPoint(widget->size());
    if (m_random.bounded(10) < 7)
        pos = SquareCentre(pattern ? m_random.bounded(4) : RandomPaletteByte());
    const Qt::MouseButton button = m_random.bounded(8) ? Qt::LeftButton : Qt::RightButton;
    SendMouse(widget, QEvent::MouseButtonPress, pos, button, button, Qt::NoModifier);
    if (m_random.bounded(3) == 0)
        SendMouse(widget, QEvent::MouseMove, RandomPoint(widget->size()), Qt::NoButton, button, Qt::NoModifier);
    SendMouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, Qt::NoModifier);
}

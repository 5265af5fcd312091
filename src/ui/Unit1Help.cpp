// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "AboutText.h"
#include "Desktop.h"

#include <QPointer>
#include <QUrl>

// The outcome arrives a moment later. A second request while the first is still out would open
// the page twice and could stack two identical failure boxes, so it is dropped.
void TForm1::OpenWithShell(const QString& target)
{
    if (m_shellTargetsOpening.contains(target))
        return;
    m_shellTargetsOpening << target;
    m_desktop.OpenUrl(QUrl(target), [form = QPointer<TForm1>(this), target](bool opened) {
        if (!form)
            return;
        form->m_shellTargetsOpening.removeOne(target);
        if (!opened)
            form->m_desktop.ShowMessage(QLatin1Char('\'') + target + QStringLiteral("'\nの実行に失敗しました。"));
    });
}

void TForm1::ActHelpUpdateExecute()
{
    OpenWithShell(QStringLiteral(TINTWRIGHT_UPDATE_URL));
}

void TForm1::ActHelpAboutExecute()
{
    m_desktop.ShowAbout(this, AboutText(), pos() + QPoint(50, 50));
}

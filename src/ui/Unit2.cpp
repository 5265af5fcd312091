// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit2.h"

#include "KeyboardFocusButton.h"
#include "PaletteStrip.h"
#include "PaletteTable.h"
#include "PatternStrip.h"
#include "ScreenReader.h"
#include "SquareNames.h"
#include "SunkenPanel.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString PatternText(const PatternBytes& pattern)
{
    return QString::asprintf("%02X %02X %02X %02X", pattern[0], pattern[1], pattern[2], pattern[3]);
}

} // namespace

TSearchDlg::TSearchDlg(const HexLabelSheet& labels, const PaletteTable& palette, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_labels(labels), Palette(palette)
{
    setWindowTitle(QStringLiteral("Palette search"));
    setFixedSize(271, 106);

    PanelSearchPalette = SunkenPanel(this, {5, 8, 68, 20});
    ImageDat = new PatternStrip(PanelSearchPalette);
    ImageDat->move(SunkenBorder, SunkenBorder);
    ImageDat->setAccessibleName(QStringLiteral("Search pattern"));

    EditDat = new QLineEdit(this);
    EditDat->setGeometry(80, 8, 121, 20);
    EditDat->setReadOnly(true);
    EditDat->setAccessibleName(QStringLiteral("Search pattern, hexadecimal"));
    QPalette buttonFace = EditDat->palette();
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    EditDat->setPalette(buttonFace);

    ButtonSearch = new KeyboardFocusButton(QStringLiteral("&Search"), this);
    ButtonSearch->setGeometry(208, 8, 57, 20);
    ButtonSearch->setDefault(true);

    PanelNesPalette = SunkenPanel(this, {5, 32, 260, 68});
    ImagePal = new PaletteStrip(true, PanelNesPalette);
    ImagePal->move(SunkenBorder, SunkenBorder);
    ImagePal->setAccessibleName(QStringLiteral("Palette"));

    connect(ButtonSearch, &QPushButton::clicked, this, &TSearchDlg::ButtonSearchClick);
    connect(ImageDat, &PatternStrip::SlotChosen, this, &TSearchDlg::ImageDatMouseMove);
    connect(ImageDat, &PatternStrip::ColourTyped, this, &TSearchDlg::ImagePalPick);
    connect(ImagePal, &PaletteStrip::ColourPicked, this, &TSearchDlg::ImagePalPick);
    connect(ImagePal, &PaletteStrip::ColourKeyed, this, &TSearchDlg::ImagePalPick);
}

// QDialog hides itself as it goes, but only once this part of it is gone; a press on a picture while
// it hides would reach handlers that are no more. Hidden first, its pictures take no presses.
TSearchDlg::~TSearchDlg()
{
    hide();
}

void TSearchDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The dialog has no cancel button, so Esc must not close it; the title-bar button still does.
void TSearchDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}

// Every showing starts on the pattern field, wherever the focus was when the dialog closed;
// Shift+Tab from there reaches the pattern.
void TSearchDlg::FormShow()
{
    EditDat->setFocus();
    DrawPattern();
    DrawPalette();
}

void TSearchDlg::ButtonSearchClick()
{
    accept();
}

std::optional<PatternBytes> TSearchDlg::Ask()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Pattern;
}

void TSearchDlg::DrawPattern()
{
    ImageDat->ShowPattern(Pattern, SelectedSlot, Palette, m_labels);
    EditDat->setText(PatternText(Pattern));
}

void TSearchDlg::DrawPalette()
{
    ImagePal->ShowColours(Palette, m_labels,
                          SelectedSlot < Pattern.size() ? std::optional(Pattern[SelectedSlot]) : std::nullopt);
}

void TSearchDlg::ImageDatMouseMove(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(Pattern.size()) || slot == SelectedSlot)
        return;
    SelectedSlot = static_cast<uint8_t>(slot);
    DrawPattern();
    DrawPalette();
}

// What a pick on the strip does here, by the mouse or the keys, and two digits typed on the pattern.
void TSearchDlg::ImagePalPick(uint8_t swatch)
{
    if (SelectedSlot >= Pattern.size() || Pattern[SelectedSlot] == swatch)
        return;
    Pattern[SelectedSlot] = swatch;
    DrawPattern();
    DrawPalette();
    // The slot keeps the focus, and a screen reader does not read a name that changed in place.
    ScreenReader::Voice().Say(*ImageDat,
                              PatternSlotName(SelectedSlot, static_cast<int>(Pattern.size()), swatch, Palette));
}

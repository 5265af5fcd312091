// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit2.h"

#include "GridGeometry.h"
#include "HexLabelSheet.h"
#include "ImageWidget.h"
#include "KeyboardFocusButton.h"
#include "PaletteStrip.h"
#include "PaletteTable.h"
#include "ScreenReader.h"
#include "SquareNames.h"
#include "StripKeys.h"
#include "SunkenPanel.h"
#include "WindowTeardown.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

ImageWidget* ImageIn(QFrame* panel, int width, int height)
{
    auto* image = new ImageWidget(width, height, panel);
    image->move(SunkenBorder, SunkenBorder);
    return image;
}

QString PatternText(const std::array<uint8_t, 4>& pattern)
{
    return QString::asprintf("%02X %02X %02X %02X", pattern[0], pattern[1], pattern[2], pattern[3]);
}

} // namespace

TSearchDlg::TSearchDlg(const HexLabelSheet& labels, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_labels(labels)
{
    setWindowTitle(QStringLiteral("Palette search"));
    setFixedSize(271, 106);

    PanelSearchPalette = SunkenPanel(this, {5, 8, 68, 20});
    ImageDat = ImageIn(PanelSearchPalette, ImageDatWidth, ImageDatHeight);
    ImageDat->setAccessibleName(QStringLiteral("Search pattern"));
    ImageDat->SetSquares({static_cast<int>(Pattern.size()),
                          [this](int slot) {
                              return PatternSlotName(slot, static_cast<int>(Pattern.size()), Pattern[size_t(slot)]);
                          },
                          {}});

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
    ImagePal = ImageIn(PanelNesPalette, ImagePalWidth, ImagePalHeight);
    ImagePal->setAccessibleName(QStringLiteral("Palette"));
    ImagePal->SetSquares({PaletteColours, [](int swatch) { return SwatchName(static_cast<uint8_t>(swatch)); }, {}});

    connect(ButtonSearch, &QPushButton::clicked, this, &TSearchDlg::ButtonSearchClick);
    connect(ImageDat, &ImageWidget::MouseDown, this, &TSearchDlg::ImageDatMouseDown);
    connect(ImageDat, &ImageWidget::MouseMove, this, &TSearchDlg::ImageDatMouseMove);
    connect(ImageDat, &ImageWidget::MouseUp, this, &TSearchDlg::ImageDatMouseUp);
    FollowSwatchPicking(*ImagePal, *this, PalDragging, [this](uint8_t swatch) { ImagePalPick(swatch); });

    const int slotCount = static_cast<int>(Pattern.size());
    ImageDatKeys = new StripKeys(*ImageDat, {slotCount, slotCount, false, true});
    connect(ImageDatKeys, &StripKeys::Pressed, this, &TSearchDlg::ChooseSlot);
    connect(ImageDatKeys, &StripKeys::ColourTyped, this, &TSearchDlg::ImagePalPick);
    ImagePalKeys = new StripKeys(*ImagePal, {PaletteColours, CellsPerRow, true, false});
    connect(ImagePalKeys, &StripKeys::Pressed, this,
            [this](int swatch) { ImagePalPick(static_cast<uint8_t>(swatch)); });
    connect(ImagePalKeys, &StripKeys::ColourTyped, this, &TSearchDlg::ImagePalPick);
}

TSearchDlg::~TSearchDlg()
{
    TearDownWindow(*this, {ImageDat, ImagePal, ImageDatKeys, ImagePalKeys}, {PanelSearchPalette, PanelNesPalette});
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

const PaletteTable& TSearchDlg::Colours() const
{
    static const PaletteTable allBlack{};
    return Palette ? *Palette : allBlack;
}

void TSearchDlg::DrawPattern()
{
    for (int slot = 0; slot < static_cast<int>(Pattern.size()); ++slot) {
        const uint8_t value = Pattern[slot];
        ImageDat->FillRect(QRect(CellOrigin(slot), QSize(CellPixels, CellPixels)), Colours().Entry(value));
        if (slot == SelectedSlot)
            MarkSquare(*ImageDat, m_labels, slot, value);
        else
            ImageDat->DrawLabel(m_labels, slot * CellPixels + LabelLeftInCell, LabelTopInCell, value);
    }
    ImageDat->SetSelectedSquare(SelectedSlot);
    ImageDatKeys->ShowFocus();
    EditDat->setText(PatternText(Pattern));
    ImageDat->RepaintNow();
    ImageDat->NoteSelectionMoved();
    ImageDat->NoteSquareRenamed(SelectedSlot);
}

void TSearchDlg::DrawPalette()
{
    PaintSwatches(*ImagePal, Colours());
    const auto swatch = SelectedSlot < Pattern.size() ? SwatchOfByte(Pattern[SelectedSlot]) : std::nullopt;
    if (swatch)
        MarkSquare(*ImagePal, m_labels, *swatch, *swatch);
    ImagePal->SetSelectedSquare(swatch);
    ImagePal->RepaintNow();
    ImagePal->NoteSelectionMoved();
}

void TSearchDlg::ImageDatMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    DatDragging = button == Qt::LeftButton ? 1 : 0;
    ImageDatMouseMove(modifiers, x, y);
}

void TSearchDlg::ImageDatMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (DatDragging == 1)
        ChooseSlot(PatternSlotUnderPixel(x, y));
}

// What a click on a slot does, and a step of the keyboard over the slots.
void TSearchDlg::ChooseSlot(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(Pattern.size()) || slot == SelectedSlot)
        return;
    SelectedSlot = static_cast<uint8_t>(slot);
    DrawPattern();
    DrawPalette();
}

void TSearchDlg::ImageDatMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    DatDragging = 0;
}

// What a pick on the strip does here; the press, drag and release are shared with the main window.
void TSearchDlg::ImagePalPick(uint8_t swatch)
{
    if (SelectedSlot >= Pattern.size() || Pattern[SelectedSlot] == swatch)
        return;
    Pattern[SelectedSlot] = swatch;
    DrawPattern();
    DrawPalette();
    // The slot keeps the focus, and a screen reader does not read a name that changed in place.
    ScreenReader::Voice().Say(*ImageDat, PatternSlotName(SelectedSlot, static_cast<int>(Pattern.size()), swatch));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class HexLabelSheet;
class ImageWidget;
class QFrame;
class QLineEdit;
class QPushButton;
class StripKeys;
struct PaletteTable;

// The palette search dialog: composes the four palette bytes that Find next and Find previous
// look for. Created once and kept, so the pattern survives between showings.
class TSearchDlg final : public QDialog {
    Q_OBJECT

public:
    TSearchDlg(const HexLabelSheet& labels, QWidget* parent);
    ~TSearchDlg() override;
    TSearchDlg(const TSearchDlg&) = delete;
    TSearchDlg& operator=(const TSearchDlg&) = delete;

    uint8_t SelectedSlot = 0;
    std::array<uint8_t, 4> Pattern{};
    // The main window's colours, handed over before every showing; without them all is black.
    const PaletteTable* Palette = nullptr;
    int32_t DatDragging = 0;
    int32_t PalDragging = 0;

    QFrame* PanelSearchPalette = nullptr;
    ImageWidget* ImageDat = nullptr;
    QLineEdit* EditDat = nullptr;
    QPushButton* ButtonSearch = nullptr;
    QFrame* PanelNesPalette = nullptr;
    ImageWidget* ImagePal = nullptr;
    StripKeys* ImageDatKeys = nullptr;
    StripKeys* ImagePalKeys = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void ButtonSearchClick();
    void DrawPattern();
    void DrawPalette();
    void ImageDatMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void ImageDatMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void ImageDatMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void ImagePalPick(uint8_t swatch);
    void ChooseSlot(int slot);
    [[nodiscard]] const PaletteTable& Colours() const;

    const HexLabelSheet& m_labels;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PatternSearch.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class HexLabelSheet;
class PaletteStrip;
class PatternStrip;
class QFrame;
class QLineEdit;
class QPushButton;
struct PaletteTable;

// The palette search dialog: composes the four palette bytes that Find next and Find previous
// look for. Created once and kept, so the pattern survives between showings. It draws with the
// main window's label sheet and colours, which outlive it; every showing paints them as they are.
class TSearchDlg final : public QDialog {
    Q_OBJECT

public:
    TSearchDlg(const HexLabelSheet& labels, const PaletteTable& palette, QWidget* parent);
    ~TSearchDlg() override;
    TSearchDlg(const TSearchDlg&) = delete;
    TSearchDlg& operator=(const TSearchDlg&) = delete;

    // Shows the dialog modally: the pattern when it closes with Search, nothing when it closes
    // otherwise. The pattern and its chosen slot stay for the next showing either way.
    [[nodiscard]] std::optional<PatternBytes> Ask();

    QFrame* PanelSearchPalette = nullptr;
    PatternStrip* ImageDat = nullptr;
    QLineEdit* EditDat = nullptr;
    QPushButton* ButtonSearch = nullptr;
    QFrame* PanelNesPalette = nullptr;
    PaletteStrip* ImagePal = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void ButtonSearchClick();
    void DrawPattern();
    void DrawPalette();
    // What a press, a drag or a key on the pattern chose.
    void ImageDatMouseMove(int slot);
    void ImagePalPick(uint8_t swatch);

    const HexLabelSheet& m_labels;
    const PaletteTable& Palette;
    uint8_t SelectedSlot = 0;
    PatternBytes Pattern{};
};

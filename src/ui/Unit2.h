#pragma once

#include <QDialog>

// The palette search dialog: composes the four palette bytes that Find next and Find previous
// look for. Created once and kept, so the pattern survives between showings.
class TSearchDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TSearchDlg(QWidget* parent);
};

#pragma once

#include <QDialog>

// Asks for the hexadecimal address to move the cursor to.
class TJumpDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TJumpDialog(QWidget* parent);
};

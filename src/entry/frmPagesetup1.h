#pragma once
// "Print Page Setup": orientation, margins in inches and the preview's zoom for a grid's print.
// Widgets only; the work is frmPagesetup1Logic's.
#include "entry/frmPagesetup1Logic.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace Grid {
class Spread;
}

class frmPagesetup1 : public QDialog {
    Q_OBJECT
public:
    explicit frmPagesetup1(Grid::Spread& grid, QWidget* parent = nullptr);
    ~frmPagesetup1() override;

    // Shows the dialog modally; "OK" applies it to the grid and the preview.
    static void Run(QWidget* parent, Grid::Spread& grid);

private:
    void ToBoxes();
    void FromBoxes();

    QRadioButton *optPortrait = nullptr, *optLandscape = nullptr;
    QLineEdit *mskLeft = nullptr, *mskRight = nullptr, *mskTop = nullptr, *mskBottom = nullptr;
    QComboBox* cboZoom = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
    std::unique_ptr<frmPagesetup1Logic> m_logic;
};

#pragma once
// "Print": the page range and print options for a grid, and its print. Widgets only; the work is
// frmPrintDlgLogic's.
#include "entry/frmPrintDlgLogic.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
namespace Grid {
class Spread;
}

class frmPrintDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintDlg(Grid::Spread& grid, QWidget* parent = nullptr);
    ~frmPrintDlg() override;

    // Shows the dialog modally with its defaults.
    static void Run(QWidget* parent, Grid::Spread& grid);

private:
    void FromBoxes();
    void ToBoxes();
    void RangeClicked();
    void PrintSpread();

    Grid::Spread& m_grid;
    QRadioButton *optAll = nullptr, *optSelected = nullptr, *optCurrentPage = nullptr, *optPages = nullptr;
    QLineEdit *txtPageFrom = nullptr, *txtPageTo = nullptr;
    QCheckBox *chkColHeaders = nullptr, *chkRowHeaders = nullptr, *chkGridLines = nullptr, *chkBorder = nullptr,
              *chkDataOnly = nullptr, *chkColor = nullptr, *chkShadows = nullptr;
    QPushButton *cmdSetup = nullptr, *cmdPrint = nullptr, *cmdPrinterSetup = nullptr, *cmdCancel = nullptr;
    std::unique_ptr<QPrinter> m_printer; // set up through "Printer Setup"; null until then
    std::unique_ptr<frmPrintDlgLogic> m_logic;
};

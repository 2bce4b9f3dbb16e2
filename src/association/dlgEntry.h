/*
 * A caller writes the show's id and the confirmation number into two labels and then shows the
 * dialog; showEvent hands them to m_logic and puts its results into the boxes and grids.
 */
#pragma once
// "Entry Details": one downloaded confirmation, read-only. Widgets only; dlgEntryLogic fills it.
#include "association/dlgEntryLogic.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace Grid {
class Spread;
}

class dlgEntry : public QDialog {
    Q_OBJECT
public:
    explicit dlgEntry(QWidget* parent = nullptr);

    // Inputs, to be set before showing; lblShowId is hidden.
    QLabel *lblShowId, *lblDisplayConfirm;
    QLineEdit *txtLastName, *txtFirstName, *txtDateEntered, *txtDateUpdated, *txtEntryType, *txtDateOfBirth, *txtAddress,
        *txtMailAddress, *txtCity, *txtState, *txtZip, *txtHomePhone, *txtWorkPhone, *txtCellPhone, *txtEmail;
    Grid::Spread *fpSpread2, *fpSpread1, *fpSpread4;
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    dlgEntryLogic m_logic;
};

#pragma once
// One downloaded confirmation, read-only: its dates and pay source, its (last) team member's
// details, and its entries, fees and payments.
#include <QString>

namespace Grid {
class SpreadSheet;
}

class dlgEntryLogic {
public:
    struct Fields {
        QString txtDateEntered, txtDateUpdated, txtEntryType, txtLastName, txtFirstName, txtDateOfBirth, txtAddress, txtMailAddress,
            txtCity, txtState, txtZip, txtHomePhone, txtWorkPhone, txtCellPhone, txtEmail;
    };
    Fields fields;
    qint64 lblShowId = 0;
    QString lblDisplayConfirm;

    // Fills the fields and the entries (fpSpread2), fees (fpSpread1) and payments (fpSpread4) grids.
    void Form_Activate(Grid::SpreadSheet& fpSpread2, Grid::SpreadSheet& fpSpread1, Grid::SpreadSheet& fpSpread4);
};

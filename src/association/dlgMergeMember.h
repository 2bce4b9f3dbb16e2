#pragma once
// "Merge Member": the dialog's result is the chosen member's id, 0 for "Do Not Merge" or when it
// is closed otherwise, so no answer of an earlier merge can be taken for this one.
#include "association/dlgMergeMemberLogic.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace Grid {
class Spread;
}

class dlgMergeMember : public QDialog {
    Q_OBJECT
public:
    explicit dlgMergeMember(qint64 newMemberId, const QString& description, QWidget* parent = nullptr);

    QLineEdit* txtNewMember;
    QLabel *lblNewMemberId, *lblMemberId;
    Grid::Spread* fpSpread1;
    QPushButton *OKButton, *CancelButton;

private:
    dlgMergeMemberLogic m_logic;
};

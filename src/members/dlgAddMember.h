#pragma once
// The quick-add member dialog the entry panel and the ride-in screen open when a typed name
// matches no member. Widgets only; the work is dlgAddMemberLogic's.
#include "members/dlgAddMemberLogic.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
namespace Grid {
class Spread;
}

class dlgAddMember : public QDialog {
    Q_OBJECT
public:
    dlgAddMember(const AddMemberRequest& request, QWidget* parent = nullptr);
    ~dlgAddMember() override;

    // Shows the dialog modally; the member when one was stored, nothing on Cancel.
    static std::optional<NewMember> Run(QWidget* parent, const AddMemberRequest& request);

    dlgAddMemberLogic& Logic() { return *m_logic; }

private:
    void Take();

    QLineEdit *txtLastName = nullptr, *txtFirstName = nullptr, *txtSSN = nullptr, *txtAddress = nullptr, *txtCity = nullptr,
              *txtState = nullptr, *txtZip = nullptr, *txtPhone1 = nullptr, *txtHorse = nullptr;
    Grid::Spread* grdRating = nullptr;
    QPushButton *OKButton = nullptr, *CancelButton = nullptr;
    std::unique_ptr<dlgAddMemberLogic> m_logic;
};

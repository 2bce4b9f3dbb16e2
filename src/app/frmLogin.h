#pragma once
// The login asked at start-up when the settings row's Login flag is set.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // A good login sets CurrentUserName and accepts; a wrong one says so and stays.
    void cmdOK_Click();
    // Rejects: the start-up then ends the program.
    void cmdCancel_Click();
};

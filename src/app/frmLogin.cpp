/*
 * Asks for name and password and stays open until a login succeeds or the user cancels.
 * cmdOK_Click hands both fields to CheckLogin, and the start-up reads the dialog's result:
 * anything but Accepted ends the program.
 */
#include "app/frmLogin.h"

#include "app/LoginCheck.h"
#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "platform/Ask.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    setModal(true);
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*" per character

    auto* form = new QFormLayout;
    auto* lblUserName = new QLabel(QStringLiteral("&User Name:"), this);
    // With the buddy set, Alt+U moves to the name field; Alt+P does the same for the password.
    lblUserName->setBuddy(txtUserName);
    auto* lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    lblPassword->setBuddy(txtPassword);
    form->addRow(lblUserName, txtUserName);
    form->addRow(lblPassword, txtPassword);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in either field presses OK.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Wired by hand: the button box's own accepted() would accept before the check.
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
}

void frmLogin::cmdOK_Click()
{
    ScreenErrors::Run(QStringLiteral("frmLogin::cmdOK_Click"), [this] { // on a failure the dialog stays
        if (LoginCheck::CheckLogin(txtUserName->text(), txtPassword->text())) {
            // Trimmed just as CheckLogin trims it, so the recorded name is the one that was looked
            // up.
            Module1::CurrentUserName = txtUserName->text().trimmed();
            accept();
            return;
        }
        // The message is the same for an unknown name and a wrong password, so it does not tell
        // which names exist.
        Ask::MsgBox(QStringLiteral("Invalid Password, try again!"), Ask::Buttons::OK, QStringLiteral("Login"));
        txtPassword->setFocus();
        // Selected so that the next typing replaces the refused password.
        txtPassword->selectAll();
    });
}

// Esc and the dialog's close button end in reject as well, so they count as Cancel.
void frmLogin::cmdCancel_Click() { reject(); }

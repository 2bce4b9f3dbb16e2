#pragma once
// The association page: four tabs, opening on the member download. Widgets only; frmAssocLogic acts.
#include "association/frmAssocLogic.h"
#include "core/Page.h"

class QComboBox;
class QLabel;
class QRadioButton;
namespace Grid {
class Spread;
}
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmAssoc : public Page {
    Q_OBJECT
public:
    explicit frmAssoc(QWidget* parent = nullptr);
    void Form_Activate() override;

    QTabWidget* vaTabPro1;
    // "Producer Registration"
    QLineEdit *txtProducerId, *txtName, *txtContact1, *txtAddress1, *txtCity, *txtState, *txtZip, *txtEmail, *txtPhone1,
        *txtPhone2, *txtAssocUrl, *txtAssocId, *txtProdId, *txtProdPass, *txtRegisterDate;
    QLabel* lblRAssocId;
    QPushButton* cmdRegister;
    QLineEdit *txtAName, *txtAContact, *txtAAddress, *txtACity, *txtAState, *txtAZip, *txtAEmail, *txtAPhone1, *txtAPhone2, *txtAUrl;
    QLabel* lblWelcome;
    // "Upload Show to Association"
    QComboBox* cbxShow;
    Grid::Spread* fpShows;
    QRadioButton *OptWeb, *OptFile;
    QPushButton *cmdExportShow, *cmdMail;
    QLabel *lblPath, *lblWorking;
    QLineEdit* txtRecip;
    // "Download Members && Ratings"
    QLineEdit *txtAssocUser, *txtPwd;
    QPushButton* cmdConnect;
    QLabel* lblConn;
    Grid::Spread* fpSpread1;
    // "Download Online Entries"
    QLineEdit *txtEnLogin, *txtEnPwd;
    QPushButton *cmdLogon, *cmdGet;
    QLabel *lblOnlineEntryConnect, *lblShowName, *lblEntryCnt, *lblCount;
    Grid::Spread* fpSpread3; // the downloaded shows
    QLineEdit *lblSelectedShow, *txtNoConfirm, *txtTotEntries, *txtTotPayments;
    QLabel* lblSelectedShowId; // hidden
    QTabWidget* vaTabPro2;
    Grid::Spread *fpSpread2, *fpSpread4; // confirmations, new members
    QPushButton* cmdLoadShow;
    QLabel* lblProgress;

private:
    QWidget* RegistrationTab();
    QWidget* UploadTab();
    QWidget* MembersTab();
    QWidget* EntriesTab();
    void ConnectHandlers();
    void Show(); // the logic's fields into the boxes
    void Busy(bool busy);
    void LoadShowList();
    void ConnectUpload();
    void ConnectEntries();

    frmAssocLogic m_logic;
};

/*
 * Builds the widgets in the constructor and then keeps them in step with one set of values: a
 * handler copies its control into the logic's fields, runs one action through Act, and ShowFields
 * writes the fields back to the widgets. The tab functions fill the lists of timer frames and
 * cheque boxes that the handlers and ShowFields walk through, so they run before the logic is
 * created and connected.
 */
#pragma once
// The configuration page: the venue name above four tabs. Widgets only; frmConfigLogic acts.
#include "config/frmConfigLogic.h"
#include "core/Page.h"

#include <QString>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
namespace Grid {
class Spread;
}

class frmConfig : public Page {
    Q_OBJECT
public:
    explicit frmConfig(QWidget* parent = nullptr);
    ~frmConfig() override;
    void Form_Activate() override;

    frmConfigLogic& Logic() { return *m_logic; }

    // Raw pointers from here on: Qt's parent widgets own the controls, and the tab functions set
    // the pointers before the handlers read them.
    QLineEdit* txtArenaName;
    QTabWidget* vaTabPro1;
    // "System"
    QLineEdit *mskMonth, *mskDay, *txtDatabase, *txtNewDb;
    QPushButton *cmdDatabase, *cmdBackup, *cmdCreateDB;
    QLabel *lblbackup, *lblCommOK, *lblCommStatus;
    QRadioButton *optPort1, *optPort2, *optPort3, *optPort4;
    QRadioButton *opt1200, *opt2400, *opt9600, *optOther;
    QRadioButton *optEven, *OptOdd, *optNone;
    QRadioButton *optWord7, *OptWord8, *optStop1, *optStop2;
    QLineEdit* txtOther;
    // "Events"
    QComboBox *cbxFees, *cbxEvents, *cbxClasses, *cbxRatings, *cbxAssoc;
    QLineEdit* txtHomeAssoc;
    // "General"
    QLineEdit *Dir1, *txtAssocRecip;
    QPushButton *cmdDir1, *cmdAddRow, *cmdDelRow;
    QCheckBox *chkTripleCheck, *chkAudit, *chkMailing;
    Grid::Spread* fpSpread1;
    QPushButton* cmdTestPrint;
    // "Import"
    QTreeWidget* TreeView1;

private:
    QWidget* SystemTab();
    QWidget* EventsTab();
    QWidget* GeneralTab();
    QWidget* ImportTab();
    QWidget* CheckFormat(QWidget* tab);
    QWidget* TimerFrames();
    void ConnectHandlers();
    void ConnectTimer();
    void ConnectLists();
    void ConnectCheques();
    void ShowFields();
    void ShowTree();
    void ComeToFront();
    QComboBox* Combo(frmConfigLogic::List list);
    void Act(const char* where, const std::function<void()>& handler);

    std::unique_ptr<frmConfigLogic> m_logic;
    struct TimerFrame {
        QButtonGroup* group;
        // A pointer to a member of Fields, so that one handler serves all frames and writes the
        // clicked code to the right value.
        QString frmConfigLogic::Fields::*field;
    };
    std::vector<TimerFrame> m_frames;
    struct ChequeEdit {
        QLineEdit* box;
        const frmConfigLogic::ChequeBox* logic;
    };
    std::vector<ChequeEdit> m_chequeBoxes;
};

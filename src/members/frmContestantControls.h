#pragma once
// Every control of the member page, built and laid out, with no handler connected and every list
// empty. The page keeps the struct and wires the controls.
#include <QString>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace Grid {
class Spread;
}

struct frmContestantControls {
    QTabWidget* vaTabPro2 = nullptr; // "Member Detail", "Member Merge"

    // The filter and selection band.
    QCheckBox* chkAll = nullptr;
    QCheckBox* chkRenew = nullptr;
    QCheckBox* chkRegion = nullptr;
    QCheckBox* chkState = nullptr;
    QComboBox* cbxRegion = nullptr;
    QComboBox* cbxState = nullptr;
    QPushButton* cmdFilterGo = nullptr;
    QComboBox* cbxName = nullptr; // an OpeningCombo
    QLineEdit* txtTotMembers = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCreateNew = nullptr;
    // Out of sight: the shown member, filters that filter nothing, the money formatter, the lists
    // behind the ratings grid.
    QLineEdit* txtMemberId = nullptr;
    QCheckBox* chkDivision = nullptr;
    QComboBox* cbxDivision = nullptr;
    QCheckBox* chkRating = nullptr;
    QComboBox* cbxRating = nullptr;
    QLineEdit* mskEarnings = nullptr;
    QComboBox* cbxAssoc = nullptr;
    QComboBox* cbxRatingDesc = nullptr;

    // The record band: the one-line boxes by control name (the three dates are date boxes), the two
    // several-line boxes, the rest.
    QWidget* record = nullptr;
    std::vector<std::pair<QString, QLineEdit*>> texts;
    QPlainTextEdit* txtNotes = nullptr;
    QPlainTextEdit* txtBio = nullptr;
    QLineEdit* txtAssoc = nullptr; // read-only
    QRadioButton* optMailYes = nullptr;
    QRadioButton* optMailNo = nullptr;
    QComboBox* cbxTeam = nullptr;
    QLineEdit* Text(const QString& name) const; // a one-line box of the record band

    // The inner tabs.
    QTabWidget* vaTabPro1 = nullptr;
    Grid::Spread* grdMem = nullptr;
    QLineEdit* txtTotEventsEntered = nullptr;
    QLineEdit* txtTotEarnings = nullptr;
    QLineEdit* txtTotEventPaid = nullptr;
    Grid::Spread* grdRating = nullptr;
    QPushButton* cmdAddRow = nullptr;
    QPushButton* cmdDelRow = nullptr;
    Grid::Spread* grdPoints = nullptr;
    Grid::Spread* grdFees = nullptr;
    Grid::Spread* fpSpread1 = nullptr;
    QPushButton* cmdAddHorse = nullptr;
    QPushButton* cmdRemoveHorse = nullptr;

    // The button row.
    QPushButton* cmdMemberList = nullptr;
    QPushButton* cmdMemberLabels = nullptr;
    QPushButton* cmdExport1 = nullptr;
    QPushButton* cmdMemberDetail = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdRemove = nullptr;

    // "Member Merge": panel #1 at the right, #2 at the left; index 0 is member #1.
    QPushButton* cmdMerge = nullptr;
    QLabel* lblName3 = nullptr;
    QLabel* lblMemId3 = nullptr;
    QPushButton* cmdSelect = nullptr;
    struct MergePanel {
        QLabel* lblName = nullptr;
        QLabel* lblMemId = nullptr;
        QLineEdit* txtAddr = nullptr;
        QLineEdit* txtCity = nullptr;
        QLineEdit* txtState = nullptr;
        QLineEdit* txtZip = nullptr;
        QLineEdit* txtPh = nullptr;
        QCheckBox* optAddr = nullptr;
        QCheckBox* optCity = nullptr;
        QCheckBox* optState = nullptr;
        QCheckBox* optZip = nullptr;
        QCheckBox* optPhone = nullptr;
        Grid::Spread* entries = nullptr; // fpSpread2 for #1, fpSpread3 for #2
        QLineEdit* txtPay = nullptr;
        QLineEdit* txtPayAmt = nullptr;
        QLineEdit* txtFee = nullptr;
        QLineEdit* txtFeeAmt = nullptr;
    };
    MergePanel merge[2];
    QPushButton* cmdAdd2 = nullptr;
    QPushButton* cmdAdd1 = nullptr;
    QComboBox* cbxName2 = nullptr; // an OpeningCombo
    QPushButton* cmdLoadM = nullptr;

    static frmContestantControls Build(QWidget* page);
};

#pragma once
// The Divisions dialog: how many divisions an event has and the time split closing each but the
// last. Widgets only; after "OK" it is accepted and Divisions() gives the number stored.
#include "setup/frmEventDivisionLogic.h"

#include <QDialog>
#include <array>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEventDivision : public QDialog {
    Q_OBJECT
public:
    frmEventDivision(qint64 showId, int eventId, QWidget* parent = nullptr);
    int Divisions() const { return m_logic.Divisions(); }

private:
    void Take();
    void Show();

    frmEventDivisionLogic m_logic;
    QLineEdit* mskDivision = nullptr;
    std::array<QLabel*, 9> lblD{};
    std::array<QLabel*, 9> lblRange{}; // the ninth is the last division's range
    std::array<QFrame*, 8> Shape1{};
    std::array<QLineEdit*, 8> txtD{};
    QPushButton* cmdOk = nullptr;
    QGridLayout* m_rows = nullptr;
};

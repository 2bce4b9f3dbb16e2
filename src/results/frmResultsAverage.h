#pragma once
// The results window's "Average" page: the show's events to average, the grouping and selection,
// the averaged entries, the average location, the loaded entries and "Create Averaged Event".
// Widgets only: each handler copies the controls into the logic, runs one action and shows them again.
#include "platform/Choice.h"
#include "results/frmResultsAverageLogic.h"
#include "sheets/GoChoices.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
namespace Grid {
class Spread;
}

class frmResultsAverage : public QWidget {
    Q_OBJECT
public:
    explicit frmResultsAverage(QWidget* parent = nullptr);
    ~frmResultsAverage() override;

    // The window's opening: its show list with the last show chosen, which lists that show, and today.
    void Open(const Choice& shows, const QDate& today);

private:
    void Build();
    void Connect();
    void Act(const QString& where, const std::function<void()>& action);
    void TakeFields();
    void ShowFields();

    QComboBox* cbxRace = nullptr;
    Grid::Spread *fpSpread4 = nullptr, *fpSpread5 = nullptr, *fpSpread3 = nullptr, *fpSpread2 = nullptr;
    GoChoices m_go; // chkEntry, chkStatus, chkInEachEvent, the selection, txtGoName and dtPicker1
    QCheckBox *chkStock = nullptr, *chkPosition = nullptr;
    QPushButton *cmdSel = nullptr, *cmdLoad = nullptr, *cmdExport = nullptr, *OKButton = nullptr;
    QLabel *lblLoading3 = nullptr, *lblWorkingGo = nullptr;
    std::unique_ptr<frmResultsAverageLogic> m_logic;
};

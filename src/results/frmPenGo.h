#pragma once
// "Create Go's": a modeless window that makes a further go of an event from the ranked teams of
// the ticked events. Widgets only; the work is frmPenGoLogic's.
#include "results/frmPenGoLogic.h"
#include "sheets/GoChoices.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class Page;
namespace Grid {
class Spread;
}

class frmPenGo : public QWidget {
    Q_OBJECT
public:
    explicit frmPenGo(QWidget* parent = nullptr);
    ~frmPenGo() override;

    // Shows the one window for that show, loaded afresh, and brings it forward. The page that opens
    // it becomes the active page again when it closes (a run page then lists the gos made).
    static frmPenGo* Open(QWidget* parent, qint64 raceId, const QString& showName);
    // Told after a go is made (an open run screen reloads its gos).
    static void SetGoCreated(std::function<void()> told);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Opens over the main window, beside its menu and under its header.
    void PlaceOver(QWidget* main);
    void Build();
    void Connect();
    void TakeFields();
    void ShowFields();
    void Act(const std::function<void()>& action);
    void ShowWorking(const QString& caption);

    QLabel* lblShow = nullptr;
    Grid::Spread *fpSpread1 = nullptr, *fpSpread2 = nullptr, *fpSpread3 = nullptr, *fpSpread4 = nullptr;
    GoChoices m_go; // chkStatus, chkInEachEvent, chkEntry, the selection, txtGoName and dtPicker1
    QCheckBox* chkOn = nullptr;
    QPushButton *cmdSel = nullptr, *cmdLoad = nullptr, *cmdExport = nullptr;
    QPushButton *cmdHighest = nullptr, *cmdLowest = nullptr, *cmdOriginal = nullptr, *cmdReverse = nullptr;
    QPushButton *OKButton = nullptr, *CancelButton = nullptr;
    QLabel* lblLoading3 = nullptr;
    QFrame* Frame3 = nullptr;
    QLabel* lblWorkingGo = nullptr;
    std::unique_ptr<frmPenGoLogic> m_logic;
    QPointer<Page> m_opener;
};

#pragma once
// "Entry Report": the loaded event's entries with the columns the user picks, previewed and printed
// through the print preview. Widgets only; the work is frmPrintEntryLogic's.
#include "entry/frmPrintEntryLogic.h"

#include <QDialog>
#include <memory>

class QListWidget;
class QPushButton;
namespace Grid {
class Spread;
}

class frmPrintEntry : public QDialog {
    Q_OBJECT
public:
    frmPrintEntry(clsEvent& m_oEv, QWidget* parent = nullptr);
    ~frmPrintEntry() override;

    // Shows the report modally for the event, which it only reads.
    static void Run(QWidget* parent, clsEvent& m_oEv);

    Grid::Spread& Grid() { return *vaspread1; }

private:
    void Act(const std::function<void()>& action, const QString& where);
    void ToLists();
    void FromLists();

    QListWidget *List1 = nullptr, *List2 = nullptr;
    QPushButton *cmdMoveRight = nullptr, *cmdMoveLeft = nullptr, *cmdMoveUp = nullptr, *cmdMoveDn = nullptr;
    QPushButton *cmdCalculate = nullptr, *cmdPreview = nullptr, *cmdClose = nullptr;
    Grid::Spread* vaspread1 = nullptr;
    std::unique_ptr<frmPrintEntryLogic> m_logic;
};

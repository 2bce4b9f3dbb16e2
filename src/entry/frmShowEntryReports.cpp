/*
 * Builds the report and detail tabs, then ties their buttons and grids to the logic object.
 * Handlers that fill a grid go through one wrapper that holds back its repaint; the print button
 * works on the grid directly, and the remaining buttons only pass the click on. While an action
 * runs, the logic can call back through its window host to bring the progress label up to date.
 */
#include "entry/frmShowEntry.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "entry/EntryListSheet.h"
#include "platform/grid/Spread.h"

#include <QLabel>
#include <QPushButton>

// The window's part in tree, entry lists and draw-pot hand-off.
void frmShowEntry::ConnectReports()
{
    // The tabs come first: the grids and buttons taken from t below have to exist before anything
    // can be connected to them.
    m_reports = BuildReportsTab(m_c.reportsTab, m_c.detailTab);
    const ReportsTab& t = m_reports;
    frmShowEntryLogic& logic = *m_logic;
    logic.SetupReportSheets(t.fpSpread1->Sheet(), t.grdRunOrder->Sheet());
    logic.WindowHost().ShowWorking = [this] { ShowWorking(); };

    // A grid repaints once the action on it is done.
    auto onGrid = [this](Grid::Spread* grid, const char* where, const std::function<void()>& action) {
        // Redraw goes off before Act and on again after it, so the steps in between do not show
        // one by one.
        grid->SetReDraw(false);
        Act(QLatin1String(where), action);
        grid->SetReDraw(true);
    };
    Grid::Spread* tree = t.fpSpread1;
    connect(t.cmdLoadEvents, &QPushButton::clicked, this, [onGrid, &logic, tree] {
        onGrid(tree, "frmShowEntry.cmdLoadEvents_Click", [&logic, tree] { logic.cmdLoadEvents_Click(tree->Sheet()); });
    });
    connect(tree, &Grid::Spread::Click, this, [onGrid, &logic, tree](int col, int row) {
        onGrid(tree, "frmShowEntry.fpSpread1_Click", [&logic, tree, col, row] { logic.fpSpread1_Click(tree->Sheet(), col, row); });
    });
    connect(t.cmdExpandAll, &QPushButton::clicked, this, [onGrid, &logic, tree] {
        onGrid(tree, "frmShowEntry.cmdExpandAll_Click", [&logic, tree] { logic.cmdExpandAll_Click(tree->Sheet()); });
    });

    Grid::Spread* list = t.grdRunOrder;
    connect(t.cmdEntryList, &QPushButton::clicked, this, [onGrid, &logic, list] {
        onGrid(list, "frmShowEntry.cmdEntryList_Click", [&logic, list] { logic.cmdEntryList_Click(list->Sheet()); });
    });
    connect(t.cmdByPosition, &QPushButton::clicked, this, [onGrid, &logic, list] {
        onGrid(list, "frmShowEntry.cmdByPosition_Click", [&logic, list] { logic.cmdByPosition_Click(list->Sheet()); });
    });
    connect(t.cmdPrintSheet, &QPushButton::clicked, this, [list] {
        ScreenErrors::Run(QStringLiteral("frmShowEntry.cmdPrintSheet_Click"), [list] {
            // The settings are put in place afresh on each click and before PrintSheet, which
            // prints with them.
            list->Print() = EntryListSheet::PrintSettings();
            list->PrintSheet(Module1::OutputPath, EntryListSheet::kPrintStem);
        });
    });

    connect(m_c.cmdPrintEntryList, &QPushButton::clicked, this, [this, &logic] {
        Act(QStringLiteral("frmShowEntry.cmdPrintEntryList_Click"), [&logic] { logic.cmdPrintEntryList_Click(); });
    });
    connect(m_c.cmdDrawPot, &QPushButton::clicked, this, [this, &logic] {
        Act(QStringLiteral("frmShowEntry.cmdDrawPot_Click"), [&logic] { logic.cmdDrawPot_Click(); });
    });
    connect(m_c.cmdRR, &QPushButton::clicked, this, [this, &logic] {
        Act(QStringLiteral("frmShowEntry.cmdRR_Click"), [&logic] { logic.cmdRR_Click(); });
    });
}

void frmShowEntry::ShowWorking()
{
    // Without the label, which BuildReportsTab makes, there is nothing to bring up to date.
    if (!m_reports.lblWorkinga) return;
    const EntryFields& f = m_logic->fields;
    if (m_reports.lblWorkinga->text() != f.lblWorkinga) m_reports.lblWorkinga->setText(f.lblWorkinga);
    m_reports.lblWorkinga->setVisible(f.lblWorkingaVisible);
    // repaint() draws at once. An update() would wait for the event loop, which does not get its
    // turn while the action is still working.
    m_reports.lblWorkinga->repaint();
}

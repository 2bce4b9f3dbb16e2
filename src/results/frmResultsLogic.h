#pragma once
// The results window without its widgets: the chosen show and its event tree, the chosen node with its
// loaded event `m_oEvent`, the page state the results page is written from, the column chooser, the
// division stepper, the Excel export and the prints.
#include "model/clsEvent.h"
#include "platform/ActionResult.h"
#include "results/GoReport.h"
#include "results/ResultRuns.h"
#include "results/ResultsState.h"
#include "results/frmResultsFields.h"

#include <functional>
#include <memory>

namespace Grid {
class SpreadSheet;
}

class frmResultsLogic {
public:
    struct Sheets {
        Grid::SpreadSheet& fpPp;      // points and payouts
        Grid::SpreadSheet& fpSpread6; // one division's points and payouts table
        Grid::SpreadSheet& vaspread2; // the Go report
        Grid::SpreadSheet& fpSpread1; // the payoff worksheet
    };
    // What the logic needs of the window; one left unset does nothing.
    struct Host {
        // Shows the loading notice as it stands at once.
        std::function<void()> Yield;
        // Prints the page the browser shows.
        std::function<ActionResult()> PrintPage;
    };

    static const QStringList kAvailableItems;
    static const QStringList kSelectedItems;
    static inline const QString kExcelFile = QStringLiteral("ResultsSheet.xlsx");

    frmResultsLogic(Sheets sheets, Host host = {});
    ~frmResultsLogic();

    frmResultsFields fields;
    Host& WindowHost() { return m_host; }

    // The chosen node's state; an empty event before the first choice.
    clsEvent& m_oEvent() { return *m_event; }
    qint64 m_iShowId = 0;
    int m_iEventId = 0;
    QString m_sNodeType; // "E", "G", "R", "P"; empty before a node is chosen
    ResultsState& PageState() { return m_state; }

    // Opening: show lists, the last show and its tree, the column items, the empty start page.
    ActionResult Form_Load();
    // The show chosen in lstShows: its tree, with the chosen node, page and grids cleared.
    void lstShows_Click();
    // A node chosen by the user: its entries loaded and calculated. Group nodes change nothing.
    ActionResult trvEvents_NodeClick(const QString& key);
    // Ranks the chosen node's entries and writes its page (or the Go report) and grids.
    ActionResult CalcResults();
    // The chosen node's entries read again and calculated.
    ActionResult cmdRecalc_Click();

    // Column chooser: moves the highlighted item from one list to the end of the other.
    void cmdAddShowItems_Click();
    void cmdRemoveShowDisplay_Click();

    // The division stepper: the next or previous division's points and payouts table.
    ActionResult UpDown1_DownClick();
    ActionResult UpDown1_UpClick();

    // Writes the results of the last calculation into ResultsSheet.xlsx and opens it.
    ActionResult cmdExportResults_Click();
    // The page shown, or the Go report grid; and the points and payouts grid.
    ActionResult cmdPrint_Click();
    ActionResult cmdPrintPP_Click();

    // The points and payouts grid: the event's place money and points handed to the listed entries,
    // and a cell the user changed stored at once, both in the chosen node's scope. Apply pays only
    // while the node's runs are still those the last calculation ranked.
    ActionResult cmdApply_Click();
    ActionResult fpPp_EditMode(int col, int row, int mode, bool changeMade);
    // The grid's paid contestants as checks in Corvane.OFX in the output folder.
    ActionResult cmdExportOFX_Click();
    // A cell of the payoff worksheet changed by the user: every input stored for the node's event.
    ActionResult fpSpread1_Change(int col, int row);

private:
    void Loading(const QString& text);
    // The node's event and entries, its labels and the grid's captions.
    // False when a read failed: the page then holds no node.
    bool LoadNode(const ResultsNodeKey& k);
    void ClearNode();
    ActionResult ShowDivision(int division);
    void SetColumnsFor(const QString& format);
    // The page written again from the results as they stand, the grid left as it is.
    ActionResult RewritePage();

    Sheets m_sheets;
    Host m_host;
    std::unique_ptr<clsEvent> m_event;
    ResultsState m_state;
    GoReport m_goReport;
    bool m_bDrawOrderShown = false; // the last calculation listed the entries in draw order
    ResultsNodeKey m_node;          // the node chosen last
    std::vector<ResultRuns::Run> m_runsUsed; // what the last calculation ranked
};

// The "Entry Detail" overview and the "Entry Reports" list sheet.
#include "entry/frmShowEntryLogic.h"

#include "entry/EntryListSheet.h"
#include "entry/ShowOverviewTree.h"
#include "platform/Values.h"

// Connects the overview and report buttons to the two sheet builders, passing along the show, the
// event and the captions. Setup prepares both sheets, and the buttons then fill, fold or rebuild
// them.
void frmShowEntryLogic::SetupReportSheets(Grid::SpreadSheet& fpSpread1, Grid::SpreadSheet& grdRunOrder)
{
    ShowOverviewTree::Setup(fpSpread1);
    EntryListSheet::Setup(grdRunOrder);
}

void frmShowEntryLogic::cmdLoadEvents_Click(Grid::SpreadSheet& fpSpread1)
{
    // Each caption that the refresh reports goes into the label, an empty one hides it, and the
    // host hook, when set, is called after both are changed.
    ShowOverviewTree::Refresh(fpSpread1, RaceId(), [this](const QString& caption) {
        fields.lblWorkinga = caption;
        fields.lblWorkingaVisible = !caption.isEmpty();
        if (m_host.ShowWorking) m_host.ShowWorking();
    });
}

void frmShowEntryLogic::fpSpread1_Click(Grid::SpreadSheet& fpSpread1, int col, int row) { ShowOverviewTree::Toggle(fpSpread1, col, row); }

void frmShowEntryLogic::cmdExpandAll_Click(Grid::SpreadSheet& fpSpread1)
{
    // The caption follows the button; the groups all change state whatever it says.
    fields.cmdExpandAllCaption = fields.cmdExpandAll ? QStringLiteral("Contract All") : QStringLiteral("Expand All");
    ShowOverviewTree::ToggleAll(fpSpread1);
}

void frmShowEntryLogic::cmdEntryList_Click(Grid::SpreadSheet& grdRunOrder)
{
    // Without an event number in the label or without a show, nothing is built and the sheet keeps
    // its content.
    const int eventId = Values::ToInt(fields.lblEventId);
    if (eventId == 0 || RaceId() == 0) return;
    EntryListSheet::BuildEntryList(grdRunOrder, RaceId(), eventId);
}

void frmShowEntryLogic::cmdByPosition_Click(Grid::SpreadSheet& grdRunOrder)
{
    // The same two ids are required as for the entry list; just the builder differs.
    const int eventId = Values::ToInt(fields.lblEventId);
    if (eventId == 0 || RaceId() == 0) return;
    EntryListSheet::BuildByPosition(grdRunOrder, RaceId(), eventId);
}

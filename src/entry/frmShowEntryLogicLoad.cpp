// A click on the entries grid: an entry of the "All" sheet loaded into the entry lines and the
// carry-over choice; an entry of the "Alpha" sheet found on the other sheets.
#include "entry/frmShowEntryLogic.h"

#include "core/Lookups.h"
#include "platform/Ask.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

namespace {

// Turns a click on the entries grid into a loaded entry or a found row. On the first sheet the
// selected row's tag leads to the entry in the loaded event; its contestants go into the entry
// lines, the roper pickers and the carry-over strip, and the show, event and entry are remembered
// last. On the Alpha sheet nothing is loaded: the row's entry number is searched for on the other
// sheets and selected there. The remembered entry counts only while the same event of the same
// show is loaded.
const QString kAlpha = QStringLiteral("Alpha");
const QString kRotations = QStringLiteral("Rotations");
constexpr int kRotationEntryId = 3;

// An open slot shows no name, so that nothing takes ", " for a name typed in.
QString MemberName(const clsContestant& c)
{
    return c.MemberId() == 0 ? QString() : c.LastName + QStringLiteral(", ") + c.FirstName;
}

// Selects the first row whose entry number in col is n; false when none has it.
bool SelectEntryRow(Grid::SpreadSheet& sheet, int col, double n)
{
    // The walk ends at the first hit, so of an entry's several rows the top one is selected,
    // across the full width. Without a match the sheet keeps the selection it had.
    for (int row = 1; row <= sheet.MaxRows(); ++row) {
        if (Values::Val(sheet.Text(col, row)) != n) continue;
        sheet.SetSelection({1, row, sheet.MaxCols(), row});
        return true;
    }
    return false;
}

} // namespace

int frmShowEntryLogic::LoadedEventDrawId() const
{
    // The remembered entry is compared rather than trusted: show and event must match the loaded
    // event, and that event must belong to the current show. Otherwise 0 stands for no entry.
    const clsEvent& ev = Event();
    const bool current = m_loadedEntry.showId == ev.ShowId && m_loadedEntry.eventId == ev.EventId && ev.ShowId == RaceId();
    return current ? m_loadedEntry.eventDrawId : 0;
}

int frmShowEntryLogic::SelectedAllEntry()
{
    // Without a loaded event of the current show, a selected row inside the sheet and a positive
    // tag, the result is -1. The tag is an entry id, which the search turns into the position that
    // Entry() takes.
    clsEvent& ev = Event();
    if (ev.EventId < 1 || ev.ShowId != RaceId()) return -1;
    Grid::SpreadSheet& all = m_sheets.fpSpread10.SheetAt(1);
    const int row = all.SelectedRow();
    if (row < 1 || row > all.MaxRows()) return -1;
    const qint64 id = all.TagValue(AllEntryId, row);
    return id > 0 ? ev.SearchEventDrawIdEntry(static_cast<int>(id)) : -1;
}

bool frmShowEntryLogic::AllRowPicked(const QString& action, const QString& title)
{
    // A valid row number alone is not enough, the sheet must also report a pick. The action
    // completes the message: "delete" gives "Select the entry to delete on the 'All' sheet."
    const Grid::SpreadSheet& all = m_sheets.fpSpread10.SheetAt(1);
    if (all.Picked() && all.SelectedRow() >= 1 && all.SelectedRow() <= all.MaxRows()) return true;
    Ask::MsgBox(QStringLiteral("Select the entry to %1 on the 'All' sheet.").arg(action), Ask::Buttons::OK, title);
    return false;
}

void frmShowEntryLogic::fpSpread10_Click(int, int)
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    // Sheets count from 1, so the number is checked at both ends before SheetAt. The click's own
    // column and row are ignored in favour of the sheet's selected row.
    const int shown = fields.fpSpread10ActiveSheet;
    if (shown < 1 || shown > book.SheetCount()) return;
    Grid::SpreadSheet& sheet = book.SheetAt(shown);
    if (sheet.MaxRows() < 1) return;
    const int row = sheet.SelectedRow();
    if (shown == 1) LoadEntryIntoPanel(row);
    else if (book.SheetName(shown) == kAlpha) SelectAlphaEntry(row);
}

void frmShowEntryLogic::LoadEntryIntoPanel(int row)
{
    // The entry comes from the sheet's selected row, while the row argument is used for the stock
    // tag below. They agree because the click handler passes the selected row.
    const int p = SelectedAllEntry();
    if (p < 0) return;
    clsEvent& ev = Event();
    const auto entry = ev.Entry(p);
    Grid::SpreadSheet& all = m_sheets.fpSpread10.SheetAt(1);

    // The tag in the stock column is the contestant's slot, counted from 0, so the balance page
    // follows the contestant clicked and not simply the first of the entry.
    const auto clicked = entry->Contestants(static_cast<int>(all.TagValue(AllStock, row)));
    if (m_host.SetBalanceContestant)
        m_host.SetBalanceContestant(clicked->LastName + QStringLiteral(", ") + clicked->FirstName, clicked->MemberId());

    // The pickers first: choosing a roper writes his line, which the load then writes as stored.
    if (fields.grpRopingVisible) LoadRopers(*entry);
    for (int n = 1; n <= ev.EventNoOfContestants; ++n) {
        EntryLine l = GetEntryLine(n);
        const auto c = entry->Contestants(n - 1);
        l.rating = c->MemberRating;
        l.memberName = MemberName(*c);
        l.memberId = c->MemberId();
        l.stockName = Module1::GetStockName(ev.EventStockReq, c->StockId, c->MemberId(), c->StockTypeId);
        l.stockId = c->StockId;
        l.fee = c->EventFee;
        l.stockType = c->StockTypeId;
        l.position = c->Description;
        l.teamName = Module1::GetTeamName(c->TeamId);
        l.teamId = c->TeamId;
        l.paid = c->Paid;
        SetEntryLine(n, l);
    }
    RefreshLineCounts(); // every line's entry count in one read
    ShowTeamRating();

    // The entry's own source, or none: an earlier choice does not outlive the load.
    ResetCarryOverStrip(QString());
    fields.fpSpread17Entry.clear();
    fields.fpSpread17Event.clear();
    if (entry->carryover != 0) {
        Recordset rs = ModelSql::Query(QStringLiteral("select e.EventName, d.DisplayOrder from EventDraw d inner join ShowEvents e "
                                                      "on e.RaceId = d.RaceId and e.EventId = d.EventId "
                                                      "where d.RaceId = ? and d.EventDrawId = ? and d.EventId = ? order by d.rowid"),
                                       {ev.ShowId, entry->carryover, entry->CarryOverEvent});
        // The name and stock shown are those of this entry's first contestant; the event and
        // number are the source's. Without a record the strip stays as it was just reset.
        ModelSql::ForEachRow(rs, [&](Recordset& r) {
            const auto first = entry->Contestants(0);
            fields.lblCEvent = Values::Text(r.Value(0));
            fields.lblCName = first->LastName + QStringLiteral(", ") + first->FirstName;
            fields.lblCStock = Module1::GetStockName(ev.EventStockReq, first->StockId, first->MemberId(), first->StockTypeId);
            fields.lblCEntry = QString::number(Values::ToInt(r.Value(1)));
            fields.lblCEventId = QString::number(entry->CarryOverEvent);
            fields.lblCEventDrawId = QString::number(entry->carryover);
            fields.fpSpread17Entry = fields.lblCEntry;
            fields.fpSpread17Event = fields.lblCEvent;
        });
    }
    m_loadedEntry = {ev.ShowId, ev.EventId, entry->EventDrawId};
}

void frmShowEntryLogic::LoadRopers(clsEntry& entry)
{
    // Both halves first go back to the item with id 0, so a position this entry lacks keeps no
    // roper of an earlier one. The text is set after RoperChosen because that call overwrites it
    // with the item's name.
    const int none = fields.cbxName.FindData(0);
    for (int h = 0; h < 2; ++h) {
        fields.roper[h].index = none;
        RoperChosen(h);
        fields.roper[h].text = QStringLiteral("--None--");
    }
    for (int k = 0; k < Event().EventNoOfContestants; ++k) {
        const auto c = entry.Contestants(k);
        const QString position = c->Description.toUpper();
        // "Heeler" in any case gives half 1; another or a blank position gives -1 and is skipped.
        const int h = position == QLatin1String("HEADER") ? 0 : position == QLatin1String("HEELER") ? 1 : -1;
        if (h < 0) continue;
        fields.roper[h].index = fields.cbxName.FindData(c->MemberId());
        RoperChosen(h);
        fields.roper[h].text = c->MemberId() == 0 ? QStringLiteral("--None--") : MemberName(*c);
    }
}

void frmShowEntryLogic::SelectAlphaEntry(int row)
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    const double n = Values::Val(book.SheetAt(fields.fpSpread10ActiveSheet).Text(1, row));
    if (n <= 0) return;
    SelectEntryRow(book.SheetAt(1), AllEntryId, n);
    // Sheet 2 is searched only under its Rotations name, because the column number fits that
    // layout. On the Perfs sheet, with its extra Event column, the entry number stands in column 4
    // instead of 3.
    if (book.SheetCount() >= 2 && book.SheetName(2) == kRotations) SelectEntryRow(book.SheetAt(2), kRotationEntryId, n);
}

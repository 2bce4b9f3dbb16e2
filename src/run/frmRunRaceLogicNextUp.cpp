// Around the recording of runs: Next up, Recalc All and the "Stock #" edit on the All sheet.
#include "run/frmRunRaceLogic.h"

#include "core/Module1.h"
#include "model/Codes.h"
#include "model/ModelSql.h"
#include "model/StaleView.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "run/FinalTime.h"

namespace {

// Sheets are told apart by these names, both when choosing columns and when looking a sheet up in
// the book, so they must match the sheet names exactly.
const QString kRotations = QStringLiteral("Rotations"), kPerfs = QStringLiteral("Perfs");
const QString kRecalcTitle = QStringLiteral("Recalc Entries");
const QString kStockCaption = QStringLiteral("Stock #");

} // namespace

// Searches downward from the selected row of the sheet on view for an entry not yet passed, then
// replays a click on it so the panel fills as it does by hand. It does not wrap round to the top:
// when nothing is left below, only the focus has changed.
void frmRunRaceLogic::cmdNextUp_Click()
{
    fields.focus = QStringLiteral("txtTimerTime");
    Grid::SheetBook& book = m_sheets.fpSpread10;
    const int number = fields.activeSheet;
    const int n = m_event->EventNoOfContestants;
    // The test on n also protects the loop below, which advances by n and would never end with a
    // step of zero.
    if (!m_bEventLoaded || n <= 0 || number < 1 || number > book.SheetCount()) return;
    Grid::SpreadSheet& sheet = book.SheetAt(number);
    const QString name = book.SheetName(number);
    int statusCol = AllStatus, drawCol = AllDraw;
    if (name == kRotations) statusCol = RotStatus, drawCol = RotDraw;
    if (name == kPerfs) statusCol = PerfStatus, drawCol = 0; // perfs show no carry-over marker
    int row = std::max(sheet.SelectedRow(), 0);
    while (row < sheet.MaxRows() + n) {
        // An entry takes n rows in a row, so steps of n land in each block once even when a header
        // or rake row shifts the offset. With n = 2, entries on rows 1-2 and 4-5 and a rake on row
        // 3, starting from row 1 gives 3 (skipped), then 5, whose tag leads back to first row 4.
        row += n;
        if (row > sheet.MaxRows() || sheet.TagValue(TagKind, row) != 1) continue;
        // A save rewrites only an entry's first row, so that row tells whether it ran.
        const int first = static_cast<int>(sheet.TagValue(TagFirstRow, row));
        const QString status = sheet.Text(statusCol, first).toUpper();
        const bool passed = status == QLatin1String("T/O") || status == QLatin1String("VET") || status == QLatin1String("N/T") ||
                            (drawCol > 0 && sheet.Text(drawCol, first).toUpper() == QLatin1String("CO"));
        if (!passed) break;
    }
    // The loop also ends by running off the sheet; with 6 rows and n = 2, row 5 goes to 7 and then
    // 9.
    if (row > sheet.MaxRows()) return;
    fields.announcer.hide = true;
    fields.fpSpread10TopRow = row;
    const int col = std::max(sheet.ActiveCol(), 1);
    sheet.PickCell(col, row);
    fpSpread10_Click(col, row);
    // Set again because the click handling runs in between; the timer field ends with the focus
    // whatever that did.
    fields.focus = QStringLiteral("txtTimerTime");
}

ActionResult frmRunRaceLogic::cmdRecalc_Click()
{
    if (!m_bEventLoaded) return ActionResult::Declined();
    if (Ask::MsgBox(QStringLiteral("This will recalculate the final time based on Timer, Penalty and Handicap for all entries that have had "
                                   "times entered.  Are you sure?"),
                    Ask::Buttons::YesNo, kRecalcTitle, Ask::Icon::Question) != Ask::Answer::Yes)
        return ActionResult::Declined();
    clsEvent& ev = *m_event;
    // Taken once, so every row of one recalculation carries the same update time.
    const QString now = Values::IsoDateTime(Clock::Now());
    const ActionResult written = StaleView::Write(ev.ShowId, {}, kRecalcTitle, [&] {
        // From what the rows hold now: another workstation may have recorded runs since the load.
        Recordset r = ModelSql::Query(QStringLiteral("select EventDrawId, TimerTime, PenaltyTime, Handicap from EventDraw "
                                                     "where RaceId = ? and EventId = ? and RunStatus <> ?"),
                                      {ev.ShowId, ev.EventId, RunStatus::NotRun});
        // The results are collected first and written afterwards, so no update runs while the
        // query's rows are still being read.
        std::vector<std::pair<int, double>> finals;
        ModelSql::ForEachRow(r, [&](Recordset& row) {
            finals.push_back({Values::ToInt(row.Value(0)), FinalTime::Of(Values::Val(row.Text(1)), Values::Val(row.Text(2)),
                                                                         Values::Val(row.Text(3)), ev.EventHandicaps)});
        });
        for (const auto& [id, final] : finals)
            if (!ModelSql::Write(QStringLiteral("update EventDraw set FinalTime = ?, UpdateDateTime = ?, UpdateWrkstn = ? "
                                                "where RaceId = ? and EventId = ? and EventDrawId = ?"),
                                 {final, now, Module1::WorkstationName, ev.ShowId, ev.EventId, id}))
                return ActionResult::Failed(Messages::NotWritten);
        return ActionResult::Done();
    });
    // A refusal without a message stays silent. The page is not reloaded, so the grid keeps what
    // it showed.
    if (!written) {
        if (!written.Message.isEmpty()) Ask::MsgBox(written.Message, Ask::Buttons::OK, kRecalcTitle, Ask::Icon::Warning);
        return written;
    }
    // The updates went only to the database; the reload brings the new final times into the loaded
    // entries and the sheets.
    const ActionResult loaded = LoadRunEvent(ev.ShowId, ev.EventId);
    if (!loaded) Ask::MsgBox(loaded.Message, Ask::Buttons::OK, kRecalcTitle, Ask::Icon::Warning);
    // A failed reload is what the caller gets, although the new final times are already stored by
    // then.
    return loaded ? written : loaded;
}

ActionResult frmRunRaceLogic::fpSpread10_EditMode(int col, int row, int mode, bool changeMade)
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    // Only a finished, changed edit in the stock number column of the first sheet goes on.
    if (mode != 0 || !changeMade || col != AllStockNo || fields.activeSheet != 1 || book.SheetCount() < 1) return ActionResult::Declined();
    Grid::SpreadSheet& sheet = book.SheetAt(1);
    const auto e = EntryOfRow(1, row);
    if (!e) return ActionResult::Declined();
    const QString typed = sheet.Text(AllStockNo, row);
    const ActionResult written = StaleView::Write(e->ShowId, {StaleView::Of(*e, {})}, kStockCaption, [&] {
        const bool ok = ModelSql::Write(QStringLiteral("update EventDraw set StockNumber = ? where RaceId = ? and EventId = ? and EventDrawId = ?"),
                                        {typed, e->ShowId, e->EventId, e->EventDrawId});
        return ok ? ActionResult::Done() : ActionResult::Failed(Messages::NotWritten);
    });
    // The loaded entry still holds the earlier number here, so after a failed write the loop below
    // puts that text back over what was typed.
    const QString shown = written ? typed : e->StockNumber;
    if (!written && !written.Message.isEmpty()) Ask::MsgBox(written.Message, Ask::Buttons::OK, kStockCaption, Ask::Icon::Warning);
    // Every copy of the entry, and its cells on every sheet, show what the row holds.
    const int n = m_event->EventNoOfContestants;
    // Both arrays are indexed by SheetKind, which starts at 1, so slot 0 is a filler. The stock
    // number sits in column 14, 15 or 16 depending on the sheet.
    const int stockCol[] = {0, AllStockNo, RotStockNo, PerfStockNo};
    const QString names[] = {{}, QStringLiteral("All"), kRotations, kPerfs};
    for (int kind : {KindAll, KindRotations, KindPerfs}) {
        const auto copy = FindMirrorEntry(e->ShowId, e->EventId, e->EventDrawId, kind);
        if (!copy) continue;
        if (written) copy->StockNumber = typed;
        const int number = book.SheetByName(names[kind]);
        // The copy has already taken the number, so an entry without rows on that sheet is still
        // up to date in memory.
        if (number < 1 || copy->GRow < 1) continue;
        // All n rows of the block get the text, whichever of them was edited: GRow 5 with n = 2
        // fills rows 5 and 6.
        for (int k = 0; k < n; ++k) book.SheetAt(number).SetText(stockCol[kind], copy->GRow + k, shown);
    }
    return written;
}

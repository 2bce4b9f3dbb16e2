/*
 * Writes one contestant row of a draw grid sheet as thirteen neighbouring texts, mixing values of
 * the contestant with values of its entry. The caller makes one EntryTexts for an entry and passes
 * it for each of that entry's rows, so the entry's numbers are formatted once.
 */
#include "draw/DrawSheetRows.h"

#include "model/clsContestant.h"
#include "model/clsEntry.h"
#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"
#include "sheets/EntrySheetLookups.h"

namespace DrawSheetRows {

namespace {
const QString kHorseStock = QStringLiteral("ContestantHorse");
} // namespace

EntryTexts::EntryTexts(const clsEntry& e)
    : pen(Values::NumberText(e.NoPenned)), penalty(Values::NumberText(e.PenaltyTime)), timer(Values::NumberText(e.TimerTime)),
      final(Values::NumberText(e.FinalTime)), teamRating(Values::NumberText(e.TeamRating)), handicap(Values::NumberText(e.HandiCap))
{
}

// col moves right after each write, so the order of the calls is the column order and a text put
// in between shifts those after it. With contestantCol 4 the pen count lands in column 7 and the
// handicap in column 16.
void FillContestantCells(Grid::SpreadSheet& sheet, int contestantCol, int row, const clsEntry& e, const clsContestant& c,
                         const EntryTexts& texts, EntrySheetLookups& names)
{
    int col = contestantCol;
    sheet.SetText(col++, row, c.LastName + QStringLiteral(", ") + c.FirstName);
    sheet.SetText(col++, row, names.StockName(kHorseStock, c.StockId, c.StockTypeId, c.StockName));
    sheet.SetText(col++, row, c.Description);
    sheet.SetText(col++, row, texts.pen);
    sheet.SetText(col++, row, texts.penalty);
    sheet.SetText(col++, row, texts.timer);
    sheet.SetText(col++, row, texts.final);
    sheet.SetText(col++, row, e.TimeStatus);
    sheet.SetText(col++, row, Values::NumberText(c.MemberRating));
    sheet.SetText(col++, row, texts.teamRating);
    sheet.SetText(col++, row, names.TeamName(c.TeamId));
    sheet.SetText(col++, row, e.StockNumber); // a text stock number stays readable
    sheet.SetText(col, row, texts.handicap);
}

} // namespace DrawSheetRows

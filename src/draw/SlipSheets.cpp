/*
 * Fills one grid sheet with either draw slips or a time sheet, then prints whichever it holds. The
 * two builders leave their mark in row 0: the slips hide it, the time sheet shows it, and the
 * print commands read that to choose their settings. A sheet therefore has to be built before it
 * is printed, and a change to the hiding of row 0 changes how it prints. The print commands fill
 * the settings first and then hand sheet and settings to PrintSheet, which lays out, prints and
 * turns the outcome into an ActionResult.
 */
#include "draw/SlipSheets.h"

#include "draw/DrawPrintouts.h"
#include "model/clsContestant.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "platform/grid/SpreadPrint.h"
#include "platform/grid/SpreadSheet.h"
#include "platform/report/Brand.h"

#include <algorithm>

namespace SlipSheets {

namespace {

using Grid::Block;

const QString kCancel = QStringLiteral("Printing - Click Cancel to quit");
const QString kSlipsJob = QStringLiteral("Draw Slips");

// Without centred the cell's alignment is left untouched, not set back to the left.
void Put(Grid::SpreadSheet& s, int col, int row, const QString& text, double points, bool centred = false)
{
    s.SetText(col, row, text);
    s.SetFontSize(Block::Cell(col, row), points);
    if (centred) s.SetHAlign(Block::Cell(col, row), Grid::HAlign::Center);
}

void Centre(Grid::SpreadSheet& s, int col, int row)
{
    s.SetHAlign(Block::Cell(col, row), Grid::HAlign::Center);
    s.SetVAlign(Block::Cell(col, row), Grid::VAlign::Center);
}

} // namespace

// The range test guards the table read: go 3 reads index 2 and gives "3rd Go Time", while 0 and 10
// go past the table and keep the plain number.
QString GoTitle(int go)
{
    static const char* ordinals[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
    return (go >= 1 && go <= 9 ? QString::fromLatin1(ordinals[go - 1]) : QString::number(go)) + QStringLiteral(" Go Time");
}

QString ContestantsText(clsEvent& event, int entry)
{
    const auto e = event.Entry(entry);
    const QString blanks(5, QLatin1Char(' '));
    QString text;
    for (int j = 0; j < event.EventNoOfContestants; ++j) {
        // An open slot, or one the entry does not have, leaves its line empty.
        const auto c = e->Contestants(j);
        // ContCnt is the entry's last slot index, not a count: with ContCnt 1 and three slots in
        // the event, slots 0 and 1 may print and slot 2 stays empty. The index is tested first, so
        // c is read only for a slot the entry has.
        if (j > e->ContCnt || c->MemberId() == 0) {
            text += QLatin1Char('\n');
            continue;
        }
        text += DrawPrintouts::RatingText(c->MemberRating) + blanks + c->LastName + QStringLiteral(", ") + c->FirstName + blanks
            + c->Description + QLatin1Char('\n');
    }
    return text;
}

void BuildSlips(clsEvent& event, Grid::SpreadSheet& s)
{
    // Rows go down to none before the new shape is set, so the build does not start on top of the
    // rows of the sheet before it.
    s.SetMaxRows(0);
    s.SetRowHidden(0, true);
    s.SetMaxCols(6);
    const double widths[] = {25, 10, 10, 10, 17, 17};
    for (int c = 1; c <= 6; ++c) s.SetColWidth(c, widths[c - 1]);
    // EntryCnt is the last entry index, so an EntryCnt of 4 means five entries and 55 rows, and -1
    // means none.
    const int entries = event.EntryCnt + 1;
    s.SetMaxRows(entries * SlipRows);
    const auto wrapped = Grid::CellType::WrappedText();
    for (int i = 0; i < entries; ++i) {
        // Rows count from 1 below the header row: entry 0 takes rows 1 to 11, entry 2 rows 23 to
        // 33. The offsets used below are all relative to top and must stay under SlipRows, or they
        // write into the next slip.
        const int top = i * SlipRows + 1;
        // The odd offsets carry the small captions and are low; the even ones are tall, and in
        // columns 5 and 6 they stay empty from offset 2 on, under the caption of each go or total.
        for (int r = 0; r < SlipRows; ++r) s.SetRowHeight(top + r, r % 2 == 0 ? 26 : 14);
        s.AddCellSpan(2, top, 2, 1);
        // Columns 1 to 4 each merge offsets 3 to 7 into one cell. The contestants text goes into
        // the top cell of the first merge, at offset 3.
        for (int c = 1; c <= 4; ++c) s.AddCellSpan(c, top + 3, 1, 5);
        const auto entry = event.Entry(i);
        Put(s, 1, top, event.EventName, 14);
        Put(s, 1, top + 2, QString::number(entry->DrawNumber), 20, true);
        s.SetFontBold(Block::Cell(1, top + 2), true);
        s.SetVAlign(Block::Cell(1, top + 2), Grid::VAlign::Center);
        s.SetCellType(Block::Cell(1, top + 3), wrapped);
        Put(s, 1, top + 3, ContestantsText(event, i), 16);
        Put(s, 2, top, QStringLiteral("Cattle Number"), 14, true);
        Put(s, 5, top, QStringLiteral("Time"), 14, true);
        Put(s, 6, top, QStringLiteral("# Cattle Penned"), 14, true);
        const char* second[] = {"Team Contestants", "1st Go", "2nd Go", "3rd Go", "1st Go", "1st Go"};
        for (int c = 1; c <= 6; ++c) Put(s, c, top + 1, QString::fromLatin1(second[c - 1]), 12);
        const std::pair<int, const char*> captions[] = {{3, "2nd Go"}, {5, "Total 1st & 2nd"}, {7, "3rd Go"}, {9, "Total"}};
        for (const auto& [r, caption] : captions)
            for (int c = 5; c <= 6; ++c) Put(s, c, top + r, QString::fromLatin1(caption), 12);
    }
}

// Four fixed columns come first, then the gos, then the total: with 3 gos the go columns are 5 to
// 7 and the total is column 8; with 0 gos the total follows the handicap in column 5.
void BuildRopingTimeSheet(clsEvent& event, int gos, Grid::SpreadSheet& s)
{
    s.SetMaxRows(0);
    s.SetRowHidden(0, false);
    const int cols = gos + 5;
    s.SetMaxCols(cols);
    const char* titles[] = {"Draw #", "Name", "Rating", "Handicap"};
    for (int c = 1; c <= 4; ++c) s.SetText(c, 0, QString::fromLatin1(titles[c - 1]));
    for (int k = 1; k <= gos; ++k) s.SetText(4 + k, 0, GoTitle(k));
    s.SetText(cols, 0, QStringLiteral("Total Time"));
    const int perEntry = event.EventNoOfContestants;
    // Without contestant slots the sheet keeps its titles and has no rows, which PrintSheet later
    // takes as nothing to print rather than as a failure.
    if (perEntry <= 0) return;
    s.SetMaxRows((event.EntryCnt + 1) * perEntry);
    for (int i = 0; i <= event.EntryCnt; ++i) {
        const auto entry = event.Entry(i);
        // With three slots per entry, entry 2 starts at row 7 and ends at row 9.
        const int first = i * perEntry + 1;
        for (int g = 0; g < perEntry; ++g) {
            const int row = first + g;
            s.SetText(1, row, QString::number(entry->DrawNumber));
            // An open slot, or one the entry does not have, leaves its name row empty.
            const auto c = entry->Contestants(g);
            if (g <= entry->ContCnt && c->MemberId() != 0) s.SetText(2, row, c->LastName + QStringLiteral(", ") + c->FirstName);
            s.SetText(3, row, DrawPrintouts::RatingText(entry->TeamRating));
            s.SetText(4, row, DrawPrintouts::RatingText(entry->HandiCapVal));
            for (int c = 5; c <= cols; ++c) s.SetText(c, row, QStringLiteral(" "));
            for (int c : {1, 3, 4}) Centre(s, c, row);
        }
        // All columns but the name merge over the entry's rows, as the names need a row each. An
        // entry of one slot has nothing to merge.
        if (perEntry > 1)
            for (int c = 1; c <= cols; ++c)
                if (c != 2) s.AddCellSpan(c, first, 1, perEntry);
        // A rule under each entry, so the eye keeps to one team's row.
        s.SetCellBorder({1, first + perEntry - 1, cols, first + perEntry - 1}, Grid::Edge::Bottom);
    }
    // Each column outlined down to the last entry.
    if (s.MaxRows() > 0)
        for (int c = 1; c <= cols; ++c) {
            s.SetCellBorder({c, 1, c, s.MaxRows()}, Grid::Edge::Left | Grid::Edge::Right);
            s.SetCellBorder({c, 1, c, 1}, Grid::Edge::Top);
            s.SetCellBorder({c, s.MaxRows(), c, s.MaxRows()}, Grid::Edge::Bottom);
        }
    // Names print on one line.
    s.SetColWidth(2, std::max(Grid::SpreadSheet::DefaultColWidth(), s.MaxTextColWidth(2)));
}

// The failure value is -1 because 0 is a number of gos the sheet can be built with. " 3 " gives 3;
// an empty text, "2.5" and "51" give -1.
int TypedGos(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= MaxGos ? n : -1;
}

// The settings object outlives a print, so values another form may have changed are set again
// here, such as keepRows, which a slip print leaves at 11.
void TimeSheetSettings(Grid::PrintSettings& p, const QString& showName, const QString& eventName)
{
    p.jobName = QStringLiteral("Time Report");
    p.abortMessage = kCancel;
    p.header = QStringLiteral("/cTime Sheet/r/n/cFor: ") + showName + QStringLiteral("/r/n/c") + eventName + QStringLiteral("/r/n");
    p.footer = QStringLiteral("/c") + Report::Brand::WebAddress + QStringLiteral("/rPage #/p  /n");
    p.marginTop = p.marginBottom = p.marginLeft = p.marginRight = 700;
    p.colHeaders = p.rowHeaders = p.border = p.color = p.gridLines = true;
    p.shadows = false;
    p.useDataMax = true;
    p.range = Grid::PrintRange::All;
    p.keepRows = 0;
}

void SlipSettings(Grid::PrintSettings& p, bool allPages, int firstPage, int lastPage)
{
    p.jobName = kSlipsJob; // a job without a name reaches the queue nameless
    // Equal to the height of a slip's block, so that pages break between slips and not inside one.
    p.keepRows = SlipRows;
    p.colHeaders = p.rowHeaders = p.border = p.color = false;
    p.gridLines = true;
    p.shadows = false;
    p.useDataMax = false;
    p.range = allPages ? Grid::PrintRange::All : Grid::PrintRange::PageRange;
    // The page numbers are written for a range only. With all pages they may still hold those of
    // an earlier print, and range is what tells them apart.
    if (!allPages) {
        p.pageStart = firstPage;
        p.pageEnd = lastPage;
    }
}

// Only keepRows depends on slips: the time sheet's rows do not come in blocks of 11, so for it the
// value goes back to 0.
void DrawSlipSettings(Grid::PrintSettings& p, bool slips)
{
    p.jobName = kSlipsJob;
    p.keepRows = slips ? SlipRows : 0;
    p.abortMessage = kCancel;
    p.marginTop = p.marginBottom = p.marginLeft = p.marginRight = 5;
    p.colHeaders = p.rowHeaders = p.border = false;
    p.color = p.gridLines = true;
    p.shadows = false;
    p.useDataMax = true;
    p.range = Grid::PrintRange::All;
}

} // namespace SlipSheets

#include "core/Module1.h"
#include "draw/frmDrawLogic.h"
#include "platform/Printer.h"

#include <QPrinter>

namespace SlipSheets {

namespace {

// The job is opened first because the trial layout for a page range needs the job's device for its
// paper size. An empty stem gives way to the job name.
ActionResult PrintSheet(const Grid::SpreadSheet& sheet, const Grid::PrintSettings& print, const QString& stem)
{
    Printer::Job job(Module1::OutputPath, stem.isEmpty() ? print.jobName : stem, print.jobName);
    if (print.range == Grid::PrintRange::PageRange && sheet.MaxRows() > 0) {
        // Laid out on the job's own paper, as the print lays it out: a range that holds no page prints nothing.
        QPrinter& device = job.Device();
        // The trial layout has to use the orientation of the print itself, or it would count other
        // pages; 2 stands for landscape, any other value prints as portrait.
        device.setPageOrientation(print.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        // The paper size comes in points and is passed on in twentieths of a point: 612 by 792
        // points becomes 12240 by 15840.
        const Grid::PageLayout layout = Grid::Paginate(sheet, print, device.pageLayout().fullRect(QPageLayout::Point).size() * 20.0);
        if (layout.pages.empty())
            return ActionResult::Failed(QStringLiteral("There is no page %1: the slips have %2.")
                                            .arg(print.pageStart)
                                            .arg(layout.total == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(layout.total)));
    }
    const int printed = Grid::PrintSheet(sheet, print, job.Device());
    job.Finish();
    // A range without pages has already returned above, so no pages from a sheet that has rows is
    // taken as a printer that did not start. A sheet without rows prints nothing and still counts
    // as done.
    if (printed == 0 && sheet.MaxRows() > 0) return ActionResult::Failed(QStringLiteral("The printer could not be started."));
    return ActionResult::Done();
}

// Pages count from 1, which leaves 0 free to mean unusable: "2" gives 2, while an empty text, "x",
// "0" and "-1" all give 0.
int PageNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 ? n : 0;
}

} // namespace

ActionResult cmdSlips_Click(frmDrawLogic& logic, Grid::SpreadSheet& sheet)
{
    if (!logic.EventLoaded()) return ActionResult::Declined();
    BuildSlips(logic.Event(), sheet);
    return ActionResult::Done();
}

ActionResult cmdTimerReport_Click(frmDrawLogic& logic, const QString& txtGos, Grid::SpreadSheet& sheet)
{
    if (!logic.EventLoaded()) return ActionResult::Declined();
    const int gos = TypedGos(txtGos);
    // Returns before the build, so the sheet keeps what it held when the number is refused.
    if (gos < 0) return ActionResult::Failed(QStringLiteral("Type the number of gos, a whole number from 0 to 50."));
    BuildRopingTimeSheet(logic.Event(), gos, sheet);
    return ActionResult::Done();
}

// Goes straight on to PrintSheet; no preview is shown on the way.
ActionResult cmdPreview_Click(frmDrawLogic& logic, const Grid::SpreadSheet& sheet, Grid::PrintSettings& print,
                              const PrintFields& f)
{
    if (!logic.EventLoaded()) return ActionResult::Declined();
    if (!sheet.RowHidden(0)) {
        TimeSheetSettings(print, f.showName, logic.Event().EventName);
        return PrintSheet(sheet, print, print.jobName);
    }
    // These starting values matter only as arguments: SlipSettings does not read them when all
    // pages print.
    int first = 1, last = 1;
    if (!f.optPrintAll) {
        first = PageNumber(f.txtStartPage);
        last = PageNumber(f.txtStopPage);
        // One comparison covers two mistakes in the last page: an unusable text became 0, which is
        // below any valid first page, just as 2 is below 3.
        if (first == 0 || last < first)
            return ActionResult::Failed(QStringLiteral("Type the first and the last page to print, the last not before the first."));
    }
    SlipSettings(print, f.optPrintAll, first, last);
    return PrintSheet(sheet, print, QStringLiteral("DrawSlips"));
}

// Prints the whole sheet, slips or time sheet, with the same settings; page range fields play no
// part here.
ActionResult cmdPrintSlip_Click(frmDrawLogic& logic, const Grid::SpreadSheet& sheet, Grid::PrintSettings& print)
{
    if (!logic.EventLoaded()) return ActionResult::Declined();
    DrawSlipSettings(print, sheet.RowHidden(0));
    return PrintSheet(sheet, print, print.jobName);
}

} // namespace SlipSheets

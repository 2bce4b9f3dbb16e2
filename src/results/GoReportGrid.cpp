// The go report grid: two heading rows, then each entry's contestants in place order with its
// totals and one group of columns per go.
#include "results/GoReport.h"

#include "model/Codes.h"
#include "model/ContestantName.h"
#include "model/EventFormat.h"
#include "platform/grid/SpreadSheet.h"
#include "results/ResultTexts.h"

#include <algorithm>

namespace {

constexpr Grid::Bgr kHeading = Grid::RGB(255, 224, 192);
constexpr Grid::Bgr kOddEntry = Grid::kWhite;
constexpr Grid::Bgr kEvenEntry = Grid::RGB(255, 255, 192);

struct Layout {
    bool pen;
    int lead;  // name and totals columns, the frozen ones; the last is "OK Runs"
    int block; // columns of one go
    int gos;
    int GoCol(int k) const { return lead + 1 + block * k; } // the go's "Rank"
    int Cols() const { return lead + block * gos + 1; }      // "Draw #" last
};

void Headings(Grid::SpreadSheet& sheet, const Layout& l, const std::vector<std::shared_ptr<clsEvent>>& gos)
{
    sheet.SetText(2, 1, QStringLiteral("Total"));
    sheet.AddCellSpan(2, 1, l.lead - 2, 1);
    QStringList titles{QStringLiteral("Name"), QStringLiteral("Rank"), QStringLiteral("Time"), QStringLiteral("Tot Handicap")};
    if (l.pen) titles << QStringLiteral("Pen");
    titles << QStringLiteral("To 1st") << QStringLiteral("OK Runs");
    for (int k = 0; k < l.gos; ++k) {
        sheet.SetText(l.GoCol(k), 1, gos[k]->EventName);
        sheet.AddCellSpan(l.GoCol(k), 1, l.block, 1);
        titles << QStringLiteral("Rank") << QStringLiteral("Time");
        if (l.pen) titles << QStringLiteral("Pen");
        titles << QStringLiteral("Status");
    }
    titles << QStringLiteral("Draw #");
    for (int c = 1; c <= l.Cols(); ++c) sheet.SetText(c, 2, titles[c - 1]);
    sheet.SetBackColor({1, 1, l.Cols(), 2}, kHeading);
    sheet.SetHAlign({2, 1, l.Cols(), 2}, Grid::HAlign::Center);
}

// The lines down the left of every "Rank" and the right of "OK Runs", through the last row.
void ColumnLines(Grid::SpreadSheet& sheet, const Layout& l, int lastRow)
{
    sheet.SetCellBorder({2, 1, 2, lastRow}, Grid::Edge::Left);
    for (int k = 0; k < l.gos; ++k) sheet.SetCellBorder({l.GoCol(k), 1, l.GoCol(k), lastRow}, Grid::Edge::Left);
    sheet.SetCellBorder({l.lead, 1, l.lead, lastRow}, Grid::Edge::Right);
}

void Alignments(Grid::SpreadSheet& sheet, const Layout& l, int lastRow)
{
    if (lastRow < 3) return;
    sheet.SetHAlign({2, 3, l.Cols(), lastRow}, Grid::HAlign::Center);
    const Grid::HAlign right = Grid::HAlign::Right; // the three-decimal columns
    sheet.SetHAlign({3, 3, 3, lastRow}, right);
    sheet.SetHAlign({l.lead - 1, 3, l.lead - 1, lastRow}, right);
    for (int k = 0; k < l.gos; ++k) sheet.SetHAlign({l.GoCol(k) + 1, 3, l.GoCol(k) + 1, lastRow}, right);
}

} // namespace

void GoReport::ShowGoReport(Grid::SpreadSheet& sheet) const
{
    sheet.SetMaxRows(0);
    if (RankGos.empty()) return;
    const bool pen = EventFormat::IsPen(RankGos.front()->EventFormat);
    const Layout l{pen, pen ? 7 : 6, pen ? 4 : 3, static_cast<int>(RankGos.size())};
    const int cols = l.Cols();
    clsEvent& report = *RankGos.back();

    // Every row at once rather than one by one as the entries are written.
    int rows = 2;
    for (int p = 0; p < RankCountAll; ++p) rows += std::max(report.Entry(RankOrderAll[p])->ContCnt + 1, 1);
    sheet.SetMaxCols(cols);
    sheet.SetMaxRows(rows);
    sheet.SetRowHidden(0, true); // rows 1 and 2 are the headings
    Headings(sheet, l, RankGos);
    sheet.SetRowsFrozen(2);
    sheet.SetColsFrozen(l.lead);

    const clsEntry none; // a go the entry did not run in
    int row = 2;
    for (int p = 0; p < RankCountAll; ++p) {
        const RankTotal& t = RankTotals[RankOrderAll[p]];
        const int top = row + 1;
        QStringList values{QString::number(t.Position), ResultTexts::Time(t.TotTime), ResultTexts::Plain(t.TotHandicap)};
        if (pen) values << QString::number(t.TotPen);
        values << ResultTexts::Time(t.ToFirst) << QString::number(t.TotRun);
        for (int k = 0; k < l.gos; ++k) {
            const int v = t.GoIndex[k];
            const clsEntry& run = v >= 0 ? *RankGos[k]->Entry(v) : none;
            values << (run.RunStatus == RunStatus::ValidRun ? QString::number(run.Rank) : QStringLiteral("NA")) << ResultTexts::Time(run.FinalTime);
            if (pen) values << QString::number(run.NoPenned);
            values << run.TimeStatus;
        }
        clsEntry& entry = *report.Entry(RankOrderAll[p]); // the entry's own run in the report event
        values << QString::number(entry.DrawNumber);
        for (int c = 2; c <= cols; ++c) sheet.SetText(c, top, values[c - 2]);

        const int contestants = std::max(entry.ContCnt + 1, 1);
        for (int k = 0; k < contestants; ++k) {
            const auto c = entry.Contestants(k);
            sheet.SetText(1, top + k, ContestantName::Of(c->MemberId(), c->LastName, c->FirstName));
            sheet.SetTag(1, top + k, entry.EventDrawId);
        }
        row += contestants;
        sheet.SetBackColor({1, top, cols, row}, p % 2 == 0 ? kOddEntry : kEvenEntry);
        sheet.SetCellBorder({1, row, cols, row}, Grid::Edge::Bottom);
    }
    ColumnLines(sheet, l, row);
    Alignments(sheet, l, row);
    for (int c = 1; c <= cols; ++c) sheet.SetColWidth(c, std::max(1.0, sheet.MaxTextColWidth(c)));
}

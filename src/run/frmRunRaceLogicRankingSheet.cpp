// The ranking sheet: the standing over all gos, one block of columns per go.
#include "run/frmRunRaceLogic.h"

namespace {
constexpr Grid::Bgr kHeading = Grid::RGB(255, 224, 192);
constexpr Grid::Bgr kOdd = Grid::RGB(255, 255, 255);
constexpr Grid::Bgr kEven = Grid::RGB(255, 255, 192);
QString Time3(double v) { return QString::number(v, 'f', 3); }
} // namespace

void frmRunRaceLogic::FillRankingGrid()
{
    Grid::SpreadSheet& sheet = m_sheets.vaspread2;
    sheet.SetMaxRows(0);
    const GoStanding& s = m_standing;
    if (s.Empty()) return;
    // The first go's format decides whether pens get columns.
    const bool pen = s.RankGos.front()->EventFormat.toUpper() == QLatin1String("PEN");
    const int lead = pen ? 7 : 6, block = pen ? 4 : 3;
    const int gos = static_cast<int>(s.RankGos.size());
    const int cols = lead + block * gos + 1;
    sheet.SetMaxCols(cols);
    sheet.SetMaxRows(2);
    sheet.SetText(2, 1, QStringLiteral("Total"));
    sheet.AddCellSpan(2, 1, lead - 2, 1);
    QStringList heads{QStringLiteral("Name"), QStringLiteral("Rank"), QStringLiteral("Time"), QStringLiteral("Tot Handicap")};
    if (pen) heads << QStringLiteral("Pen");
    heads << QStringLiteral("To 1st") << QStringLiteral("OK Runs");
    for (int g = 0; g < gos; ++g) {
        const int at = lead + 1 + block * g;
        sheet.SetText(at, 1, s.RankGos[g]->EventName);
        sheet.AddCellSpan(at, 1, block, 1);
        heads << QStringLiteral("Rank") << QStringLiteral("Time");
        if (pen) heads << QStringLiteral("Pen");
        heads << QStringLiteral("Status");
    }
    heads << QStringLiteral("Draw #");
    for (int c = 1; c <= cols; ++c) sheet.SetText(c, 2, heads[c - 1]);
    sheet.SetBackColor({1, 1, cols, 2}, kHeading);
    sheet.SetHAlign({2, 1, cols, 2}, Grid::HAlign::Center);
    sheet.SetRowsFrozen(2);
    sheet.SetColsFrozen(lead);

    clsEvent& cur = s.Current();
    clsEntry blank;
    int total = 2;
    for (int p = 0; p < s.RankCountAll; ++p) total += std::max(cur.Entry(s.RankOrderAll[p])->ContCnt + 1, 1);
    sheet.SetMaxRows(total); // at once: the rows are not grown entry by entry
    int row = 2;
    for (int p = 0; p < s.RankCountAll; ++p) {
        const int i = s.RankOrderAll[p];
        const RankTotal& r = s.RankTotals[i];
        clsEntry& e = *cur.Entry(i);
        const int top = row + 1, rows = std::max(e.ContCnt + 1, 1);
        QStringList values{QString::number(r.RankAll), Time3(r.TotTime), QString::number(r.TotHandicap)};
        if (pen) values << QString::number(r.TotPen);
        values << Time3(r.ToFirst) << QString::number(r.TotRuns);
        for (int g = 0; g < gos; ++g) {
            const int v = r.GoIndex[g];
            const clsEntry& x = v >= 0 ? *s.RankGos[g]->Entry(v) : blank;
            values << (x.RunStatus == 5 ? QString::number(x.Rank) : QStringLiteral("NA")) << Time3(x.FinalTime);
            if (pen) values << QString::number(x.NoPenned);
            values << x.TimeStatus;
        }
        values << QString::number(e.DrawNumber);
        for (int c = 2; c <= cols; ++c) sheet.SetText(c, top, values[c - 2]);
        for (int k = 0; k < rows; ++k) {
            const auto c = e.Contestants(k);
            sheet.SetText(1, top + k, c->LastName + QStringLiteral(", ") + c->FirstName);
            sheet.SetTag(1, top + k, e.EventDrawId); // a clicked run-grid row finds its entry here
        }
        sheet.SetBackColor({1, top, cols, top + rows - 1}, p % 2 == 0 ? kOdd : kEven);
        row += rows;
        sheet.SetCellBorder({1, row, cols, row}, Grid::Edge::Bottom);
    }
    // Black lines left of each "Rank" (the Total block and every go) and right of "OK Runs".
    sheet.SetCellBorder({2, 1, 2, row}, Grid::Edge::Left);
    for (int g = 0; g < gos; ++g) sheet.SetCellBorder({lead + 1 + block * g, 1, lead + 1 + block * g, row}, Grid::Edge::Left);
    sheet.SetCellBorder({lead, 1, lead, row}, Grid::Edge::Right);
    sheet.SetHAlign({2, 3, cols, row}, Grid::HAlign::Center);
    // Times right-aligned: the totals and each go's time.
    sheet.SetHAlign({3, 3, 3, row}, Grid::HAlign::Right);
    sheet.SetHAlign({lead - 1, 3, lead - 1, row}, Grid::HAlign::Right);
    for (int g = 0; g < gos; ++g) sheet.SetHAlign({lead + 2 + block * g, 3, lead + 2 + block * g, row}, Grid::HAlign::Right);
    // Widths: the view widens each column to its widest text (ColumnFit), kept up to date as runs are recorded.
}

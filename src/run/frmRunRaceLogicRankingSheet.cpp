// The ranking sheet: the standing over all gos, one block of columns per go. Drawn whole when the
// standing is rebuilt; after a run only the places whose entry, rows or values changed are rewritten.
#include "run/frmRunRaceLogic.h"

#include "model/Codes.h"
#include "model/ContestantName.h"
#include "model/EventFormat.h"

#include <QHash>
#include <bit>
#include <vector>

namespace {
constexpr Grid::Bgr kHeading = Grid::RGB(255, 224, 192);
constexpr Grid::Bgr kOdd = Grid::RGB(255, 255, 255);
constexpr Grid::Bgr kEven = Grid::RGB(255, 255, 192);
QString Time3(double v) { return QString::number(v, 'f', 3); }

using Value = RankingSheetShown::Value;

// How a column of an entry's first row writes its value.
enum class Kind { Whole, Number, Time, RankOrNa, Text };

struct Layout {
    explicit Layout(const GoStanding& s)
        : pen(EventFormat::IsPen(s.RankGos.front()->EventFormat)), // the first go's format decides
          lead(pen ? 7 : 6), block(pen ? 4 : 3), gos(static_cast<int>(s.RankGos.size())), cols(lead + block * gos + 1)
    {
        kinds = {Kind::Whole, Kind::Time, Kind::Number};
        if (pen) kinds.push_back(Kind::Whole);
        kinds.insert(kinds.end(), {Kind::Time, Kind::Whole});
        for (int g = 0; g < gos; ++g) {
            kinds.insert(kinds.end(), {Kind::RankOrNa, Kind::Time});
            if (pen) kinds.push_back(Kind::Whole);
            kinds.push_back(Kind::Text);
        }
        kinds.push_back(Kind::Whole);
    }
    QString Text(int k, const Value& v) const
    {
        switch (kinds[std::size_t(k)]) {
        case Kind::Whole: return Whole(static_cast<int>(v.number));
        case Kind::Number: return QString::number(v.number);
        case Kind::Time: return Time(v.number);
        case Kind::RankOrNa: return v.text.isNull() ? Whole(static_cast<int>(v.number)) : v.text;
        case Kind::Text: break;
        }
        return v.text;
    }
    // A standing repeats its figures (every go not yet run shows "0.000"): each text is made once a
    // value, the value told by its bits.
    QString Whole(int v) const
    {
        const auto it = wholes.constFind(v);
        return it != wholes.constEnd() ? *it : *wholes.insert(v, QString::number(v));
    }
    QString Time(double v) const
    {
        const quint64 bits = std::bit_cast<quint64>(v);
        const auto it = times.constFind(bits);
        return it != times.constEnd() ? *it : *times.insert(bits, Time3(v));
    }
    mutable QHash<int, QString> wholes;
    mutable QHash<quint64, QString> times;
    bool pen;
    int lead, block, gos, cols;
    std::vector<Kind> kinds; // columns 2..cols
};

// The values of entry i's first row, columns 2..cols, in the order of the layout's kinds.
void EntryValues(const GoStanding& s, const Layout& l, int i, std::vector<Value>& out)
{
    static const clsEntry blank;
    const RankTotal& r = s.RankTotals[std::size_t(i)];
    out.clear();
    auto number = [&](double v) { out.push_back({v, QString()}); };
    number(r.RankAll);
    number(r.TotTime);
    number(r.TotHandicap);
    if (l.pen) number(r.TotPen);
    number(r.ToFirst);
    number(r.TotRuns);
    for (int g = 0; g < l.gos; ++g) {
        const int v = r.GoIndex[std::size_t(g)];
        const std::shared_ptr<clsEntry> go = v >= 0 ? s.RankGos[std::size_t(g)]->Entry(v) : nullptr;
        const clsEntry& x = go ? *go : blank;
        if (x.RunStatus == RunStatus::ValidRun) number(x.Rank);
        else out.push_back({0.0, QStringLiteral("NA")});
        number(x.FinalTime);
        if (l.pen) number(x.NoPenned);
        out.push_back({0.0, x.TimeStatus});
    }
    number(s.Current().Entry(i)->DrawNumber);
}

void DrawHeadings(Grid::SpreadSheet& sheet, const GoStanding& s, const Layout& l)
{
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(l.cols);
    sheet.SetMaxRows(2);
    sheet.SetText(2, 1, QStringLiteral("Total"));
    sheet.AddCellSpan(2, 1, l.lead - 2, 1);
    QStringList heads{QStringLiteral("Name"), QStringLiteral("Rank"), QStringLiteral("Time"), QStringLiteral("Tot Handicap")};
    if (l.pen) heads << QStringLiteral("Pen");
    heads << QStringLiteral("To 1st") << QStringLiteral("OK Runs");
    for (int g = 0; g < l.gos; ++g) {
        const int at = l.lead + 1 + l.block * g;
        sheet.SetText(at, 1, s.RankGos[std::size_t(g)]->EventName);
        sheet.AddCellSpan(at, 1, l.block, 1);
        heads << QStringLiteral("Rank") << QStringLiteral("Time");
        if (l.pen) heads << QStringLiteral("Pen");
        heads << QStringLiteral("Status");
    }
    heads << QStringLiteral("Draw #");
    for (int c = 1; c <= l.cols; ++c) sheet.SetText(c, 2, heads[c - 1]);
    sheet.SetBackColor({1, 1, l.cols, 2}, kHeading);
    sheet.SetHAlign({2, 1, l.cols, 2}, Grid::HAlign::Center);
    sheet.SetRowsFrozen(2);
    sheet.SetColsFrozen(l.lead);
}

// Black lines left of each "Rank" (the Total block and every go) and right of "OK Runs".
void DrawLines(Grid::SpreadSheet& sheet, const Layout& l, int row, int row2)
{
    sheet.SetCellBorder({2, row, 2, row2}, Grid::Edge::Left);
    for (int g = 0; g < l.gos; ++g) sheet.SetCellBorder({l.lead + 1 + l.block * g, row, l.lead + 1 + l.block * g, row2}, Grid::Edge::Left);
    sheet.SetCellBorder({l.lead, row, l.lead, row2}, Grid::Edge::Right);
}

void AlignColumns(Grid::SpreadSheet& sheet, const Layout& l, int last)
{
    // Times right-aligned (the totals and each go's time), the rest centred; each cell set once.
    std::vector<char> right(std::size_t(l.cols + 1), 0);
    right[3] = right[std::size_t(l.lead - 1)] = 1;
    for (int g = 0; g < l.gos; ++g) right[std::size_t(l.lead + 2 + l.block * g)] = 1;
    for (int col = 2; col <= l.cols;) {
        int to = col;
        while (to < l.cols && right[std::size_t(to + 1)] == right[std::size_t(col)]) ++to;
        sheet.SetHAlign({col, 3, to, last}, right[std::size_t(col)] ? Grid::HAlign::Right : Grid::HAlign::Center);
        col = to + 1;
    }
}
} // namespace

void frmRunRaceLogic::FillRankingGrid()
{
    Grid::SpreadSheet& sheet = m_sheets.vaspread2;
    const Grid::SpreadSheet::Batch batch(sheet); // a view on it hears of the cells once, not cell by cell
    RankingSheetShown& shown = m_rankingShown;
    const GoStanding& s = m_standing;
    if (s.Empty()) {
        sheet.SetMaxRows(0);
        shown.Clear();
        return;
    }
    const Layout l(s);
    clsEvent& cur = s.Current();
    const auto places = static_cast<std::size_t>(std::max(s.RankCountAll, 0));
    std::vector<int> heights(places);
    int total = 2;
    for (std::size_t p = 0; p < places; ++p) total += heights[p] = std::max(cur.Entry(s.RankOrderAll[p])->ContCnt + 1, 1);
    std::vector<const clsEvent*> gos;
    for (const auto& g : s.RankGos) gos.push_back(g.get());

    // The rows are reused while the sheet still holds this standing's layout.
    const bool reuse = shown.gos == gos && shown.cols == l.cols && shown.rows == total && shown.entry.size() == places &&
                       sheet.MaxCols() == l.cols && sheet.MaxRows() == total;
    if (!reuse) {
        DrawHeadings(sheet, s, l);
        sheet.SetMaxRows(total); // at once: the rows are not grown entry by entry
        shown.Clear();
        shown.gos = gos;
        shown.cols = l.cols;
        shown.rows = total;
        shown.entry.assign(places, -1);
        shown.top.assign(places, 0);
        shown.height.assign(places, 0);
        shown.cells.assign(places * std::size_t(l.cols - 1), Value{});
        shown.known.assign(places, false);
    }

    std::vector<Value> values;
    int row = 2;
    for (std::size_t p = 0; p < places; ++p) {
        const int i = s.RankOrderAll[p];
        const int top = row + 1, rows = heights[p], last = top + rows - 1;
        clsEntry& e = *cur.Entry(i);
        // A place that now covers other rows takes them over whole: texts, colour and lines.
        const bool placed = shown.top[p] == top && shown.height[p] == rows;
        if (!placed) {
            if (reuse) {
                sheet.ClearRange({1, top, l.cols, last});
                sheet.ClearCellBorder({1, top, l.cols, last});
                DrawLines(sheet, l, top, last);
            }
            sheet.SetBackColor({1, top, l.cols, last}, p % 2 == 0 ? kOdd : kEven);
            sheet.SetCellBorder({1, last, l.cols, last}, Grid::Edge::Bottom);
            shown.known[p] = false;
        }
        if (!placed || shown.entry[p] != i) {
            for (int k = 0; k < rows; ++k) {
                const auto c = e.Contestants(k);
                sheet.SetText(1, top + k, ContestantName::Of(*c));
                sheet.SetTag(1, top + k, e.EventDrawId); // a clicked run-grid row finds its entry here
            }
        }
        EntryValues(s, l, i, values);
        Value* was = &shown.cells[p * std::size_t(l.cols - 1)];
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (shown.known[p] && was[k] == values[k]) continue;
            sheet.SetText(int(k) + 2, top, l.Text(int(k), values[k]));
            was[k] = values[k];
        }
        shown.known[p] = true;
        shown.entry[p] = i;
        shown.top[p] = top;
        shown.height[p] = rows;
        row = last;
    }
    if (!reuse) {
        DrawLines(sheet, l, 1, row);
        AlignColumns(sheet, l, row);
    }
    // Widths: the view widens each column to its widest text (ColumnFit), kept up to date as runs are recorded.
}

/*
 * Moves events and teams into the sheets for making gos, and ticks the leading teams. ReadChains
 * gathers base events, their gos and the gos' sources into one EventChains, which FillChains then
 * spreads over two sheets without touching the database. FillContestants and SelectTop work on
 * team rows and do not depend on the chains.
 */
#include "results/PenGoSheets.h"

#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"

namespace PenGoSheets {

// The first query must give id, name and base event id, in that order, and the second an event id
// and a source name. Both take the show as their only parameter, and their row order becomes the
// display order.
EventChains ReadChains(const QString& eventsSql, const QString& sourcesSql, qint64 showId)
{
    EventChains chains;
    Recordset rs = ModelSql::Query(eventsSql, {showId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const Event e{r.IntValue(0), r.Text(1)};
        if (r.IntValue(2) == 0) chains.bases.push_back(e);
        else chains.children[r.IntValue(2)].push_back(e);
    });
    rs = ModelSql::Query(sourcesSql, {showId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { chains.sources[r.IntValue(0)] << r.Text(1); });
    return chains;
}

// The events sheet gets a row per event, the location sheet a row per base event. A base with two
// gos takes three rows in the first, and one row in the second with the gos in columns 2 and 3.
void FillChains(const EventChains& chains, Grid::SpreadSheet& events, Grid::SpreadSheet& location)
{
    int row = 0;
    location.SetMaxRows(static_cast<int>(chains.bases.size()));
    for (size_t b = 0; b < chains.bases.size(); ++b) {
        const Event& base = chains.bases[b];
        const int locRow = static_cast<int>(b) + 1;
        events.SetMaxRows(++row);
        events.SetText(2, row, base.name);
        events.SetTag(2, row, base.id);
        events.SetText(3, row, QStringLiteral(" "));
        location.SetText(1, locRow, base.name);
        location.SetTag(1, locRow, base.id);
        const std::vector<Event> list = chains.children.value(base.id);
        for (size_t k = 0; k < list.size(); ++k) {
            const int col = static_cast<int>(k) + 2;
            // Gos beyond the last column are left out of this sheet but still get their row in the
            // events sheet.
            if (col <= location.MaxCols()) {
                location.SetText(col, locRow, list[k].name);
                location.SetTag(col, locRow, list[k].id);
            }
            events.SetMaxRows(++row);
            events.SetText(2, row, QString(10, QLatin1Char(' ')) + list[k].name);
            events.SetTag(2, row, list[k].id);
            events.SetText(3, row, QStringLiteral("(") + chains.sources.value(list[k].id).join(QStringLiteral(", ")) + QStringLiteral(")"));
        }
    }
}

// Writes one row per contestant from the given row down and adds no rows itself, so the caller
// makes room first.
void FillContestants(Grid::SpreadSheet& sheet, int row, const PenGoTeam& team, const ContestantCols& cols)
{
    for (size_t k = 0; k < team.Contestants.size(); ++k) {
        const PenGoContestant& c = team.Contestants[k];
        const int r = row + static_cast<int>(k);
        if (k > 0) sheet.SetTag(cols.penned, r, QStringLiteral("1"));
        sheet.SetText(cols.name, r, c.Name);
        sheet.SetTag(cols.name, r, c.MemberId);
        sheet.SetText(cols.stock, r, c.StockName);
        sheet.SetTag(cols.stock, r, c.StockId);
        sheet.SetText(cols.position, r, c.Description);
        sheet.SetText(cols.rating, r, QString::number(c.MemberRating));
        sheet.SetText(cols.stockType, r, QString::number(c.StockTypeId));
        sheet.SetTag(cols.teamTag, r, c.TeamId);
    }
}

// An empty result means no complaint. Blank or unreadable input also returns it and leaves the
// ticks alone, whereas a number out of range is reported after all ticks were cleared.
QString SelectTop(Grid::SpreadSheet& sheet, const QString& typed, bool percent)
{
    const QString text = typed.trimmed();
    if (sheet.MaxRows() == 0 || text.isEmpty()) return {};
    const std::optional<int> n = Values::CheckedInt(text);
    if (!n) return {};
    int teams = 0;
    for (int r = 1; r <= sheet.MaxRows(); ++r) {
        sheet.SetText(1, r, QStringLiteral("0"));
        if (!sheet.Text(3, r).isEmpty()) ++teams;
    }
    int kept = *n;
    if (percent) {
        if (*n > 100 || *n < 0) return QStringLiteral("Percentage must be less than 100 and greater than 0");
        // Halves go to the even number: 25 percent of 10 teams is 2.5 and ticks 2, 50 percent of 7
        // is 3.5 and ticks 4.
        kept = static_cast<int>(Values::RoundHalfEven(*n * 0.01 * teams));
    } else if (*n > teams || *n < 0) {
        return QStringLiteral("Number must be less than %1 and greater than 0").arg(teams + 1);
    }
    // Ticks from the top, so the sheet's order decides who is chosen. Rows whose tag is not "0"
    // are passed over without using up the count.
    for (int r = 1; r <= sheet.MaxRows() && kept > 0; ++r)
        if (sheet.Tag(3, r) == QLatin1String("0")) {
            sheet.SetText(1, r, QStringLiteral("1"));
            --kept;
        }
    return {};
}

} // namespace PenGoSheets

/*
 * Finds the entries of a show that have the same contestants and stock as the requested entry,
 * lists them in the grid and keeps track of the chosen one. One query returns a record per
 * contestant, ordered so that the records of an entry are adjacent. The first record kept for an
 * entry becomes its selectable row, with the ids in cell tags, and the others become follow-on
 * rows with an empty event cell. That empty cell is what a click checks, so filling the grid and
 * choosing from it depend on each other.
 */
#include "entry/dlgCarryOverLogic.h"

#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

#include <QStringList>

#include <algorithm>

namespace {

// Candidate entries of the show (events of as many contestants, holding exactly that many of the
// members), each with every contestant that has a member row and the name of its horse or stock, in
// one statement. The stock name follows Module1::GetStockName without a stock requirement.
QString CandidatesSql(int members)
{
    QStringList marks;
    // One placeholder per member, so the ids are bound as parameters and not pasted into the text;
    // three members give "?, ?, ?".
    for (int i = 0; i < members; ++i) marks << QStringLiteral("?");
    // The inner query counts the matching contestants of each entry, and the outer one fetches all
    // its contestants again for display. A StockTypeId other than 0 or 1 gives no stock name,
    // since the CASE has no ELSE. Where an id occurs twice, the row with the highest rowid
    // supplies the name.
    return QStringLiteral(
               "select g.EventId, g.EventName, g.EventDrawId, g.DisplayOrder, m.LastName, m.FirstName, "
               "CASE WHEN COALESCE(c.StockId, 0) = 0 THEN NULL "
               "WHEN COALESCE(c.StockTypeId, 0) = 0 THEN (select h.HorseName from Horses h where h.HorseId = c.StockId "
               "and h.MemberId = c.MemberId order by h.rowid desc limit 1) "
               "WHEN c.StockTypeId = 1 THEN (select s.StockName from Stock s where s.StockId = c.StockId "
               "order by s.rowid desc limit 1) END "
               "from (select k.EventId, e.EventName, k.EventDrawId, d.DisplayOrder from EventDrawContestants k "
               "join ShowEvents e on e.RaceId = k.RaceId and e.EventId = k.EventId "
               "join EventDraw d on d.RaceId = k.RaceId and d.EventDrawId = k.EventDrawId "
               "where k.RaceId = ? and e.EventNoOfContestants = ? and k.MemberId in (%1) "
               "group by k.RaceId, k.EventId, e.EventName, k.EventDrawId, d.DisplayOrder having count(*) = ?) g "
               "join EventDrawContestants c on c.RaceId = ? and c.EventId = g.EventId and c.EventDrawId = g.EventDrawId "
               "join Members m on m.MemberId = c.MemberId "
               "order by g.EventId, g.EventName, g.EventDrawId, g.DisplayOrder, c.EntryOrder")
        .arg(marks.join(QStringLiteral(", ")));
}

} // namespace

dlgCarryOverLogic::dlgCarryOverLogic(CarryOverRequest request, Grid::SpreadSheet& fpSpread1)
    : m_request(std::move(request)), m_grid(fpSpread1)
{
}

void dlgCarryOverLogic::Form_Activate()
{
    Grid::SetHeadings(m_grid, {QStringLiteral("Event"), QStringLiteral("Contestant"), QStringLiteral("Stock"), QStringLiteral("Entry #")});
    m_grid.SetColWidth(ColEvent, 20.87);
    m_grid.SetColWidth(ColContestant, 18.25);
    m_grid.SetColWidth(ColStock, 15.58);
    m_grid.SetColWidth(ColEntry, 6.37);
    m_grid.SetLock(Grid::Block::All(), true); // a list to pick from: typing changes no choice
    m_grid.SetMaxRows(1);
    m_grid.SetText(ColEvent, 1, kNoCarryOver);
    m_grid.SetTag(ColEvent, 1, qint64(0));
    m_grid.SetTag(ColContestant, 1, qint64(0));

    const auto lines = static_cast<std::size_t>(std::max(m_request.noOfContestants, 0));
    // Takes only as many members as the event has lines, and no more than were supplied; a
    // negative count is treated as 0.
    std::vector<qint64> members(m_request.memberIds.begin(),
                                m_request.memberIds.begin() + static_cast<std::ptrdiff_t>(std::min(lines, m_request.memberIds.size())));
    if (!members.empty()) {
        // The order must follow the placeholders: show, contestants per entry, members, required
        // count, show. For show 7 and members 11 and 12 that is 7, 2, 11, 12, 2, 7.
        QVariantList params{m_request.raceId, m_request.noOfContestants};
        for (qint64 id : members) params << id;
        params << m_request.noOfContestants << m_request.raceId;
        Recordset rs = ModelSql::Query(CandidatesSql(static_cast<int>(members.size())), params);
        int lastEvent = -1, lastDraw = -1;
        ModelSql::ForEachRow(rs, [&](Recordset& r) {
            const QString stock = Values::Text(r.Value(6));
            // Compares exactly, including case, and contestant by contestant. It stands before the
            // new-entry test, so if an entry's first contestant is dropped, the next one kept
            // still starts the entry.
            if (stock != m_request.stockName) return;
            const int event = Values::ToInt(r.Value(0));
            const int draw = Values::ToInt(r.Value(2));
            const int row = m_grid.MaxRows() + 1;
            m_grid.SetMaxRows(row);
            m_grid.SetText(ColContestant, row, r.Text(4) + QStringLiteral(", ") + r.Text(5));
            m_grid.SetText(ColStock, row, stock);
            // An entry with two kept contestants fills two rows: the first gets event, entry
            // number and tags, the second stops here with name and stock only.
            if (event == lastEvent && draw == lastDraw) return;
            lastEvent = event;
            lastDraw = draw;
            m_grid.SetText(ColEvent, row, r.Text(1));
            m_grid.SetTag(ColEvent, row, qint64(event));
            m_grid.SetTag(ColContestant, row, qint64(draw));
            m_grid.SetText(ColEntry, row, r.Text(3));
        });
    }
    m_grid.SetActiveCell(ColEvent, 1);
    // Moving the active cell is not relied on to make the choice, so the click is called directly
    // and sets the ids to 0.
    fpSpread1_Click(ColEvent, 1);
}

void dlgCarryOverLogic::fpSpread1_Click(int /*col*/, int row)
{
    // Heading clicks and follow-on rows end here, the latter because their event cell was left
    // empty.
    if (row < 1 || m_grid.Text(ColEvent, row).isEmpty()) return;
    m_choice.eventName = m_grid.Text(ColEvent, row);
    m_choice.name = m_grid.Text(ColContestant, row);
    m_choice.stock = m_grid.Text(ColStock, row);
    m_choice.entryNumber = m_grid.Text(ColEntry, row);
    m_choice.eventId = static_cast<int>(m_grid.TagValue(ColEvent, row));
    m_choice.eventDrawId = static_cast<int>(m_grid.TagValue(ColContestant, row));
}

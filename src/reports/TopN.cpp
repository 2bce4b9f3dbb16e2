/*
 * Totals each member's n best results of a season in one class, and works out which panel inputs a
 * top-n choice disables. Fill leaves the ordering to SQL and picks the best results in a single
 * pass over the rows, closing a total when the member id changes. ModeOf is independent of that
 * and works on the two numbers alone.
 */
#include "reports/TopN.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/Season.h"
#include "platform/Values.h"

namespace TopN {

Totals Fill(const QString& className, int year, bool points, double n, int startMonth, int startDay)
{
    Totals out;
    const SeasonWindow w = SeasonOf(year, startMonth, startDay);
    if (!w.first.isValid() || !w.next.isValid()) {
        out.status = ActionResult::Failed(QStringLiteral("Choose a season year to calculate the standings of."));
        return out;
    }
    const int take = Values::CInt(n);
    const QString amount = points ? QStringLiteral("c.Points") : QStringLiteral("c.Earnings");
    SqlRunner::Outcome result;
    Recordset rows = SqlRunner::Run(
        Module1::Db(),
        QStringLiteral("select c.MemberId, s.RaceName, e.EventName, d.DrawNumber, ") + amount +
            QStringLiteral(" from EventDrawContestants c"
                           " join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId"
                           " join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId"
                           " join Shows s on s.RaceId = c.RaceId"
                           " where e.EventCategory = ? and e.EventDate >= ? and e.EventDate < ?"
                           " group by c.MemberId, s.RaceName, e.EventName, d.DrawNumber, ") + amount +
            QStringLiteral(" order by c.MemberId, ") + amount + QStringLiteral(" desc"),
        {className, Values::IsoDate(w.first), Values::IsoDate(w.next)}, SqlRunner::ExecSqlFallbackField, &result);
    if (!result.ok) {
        out.status = ActionResult::Failed(QStringLiteral("The results could not be read from the show database: ") + result.error);
        return out;
    }
    out.status = ActionResult::Done();
    // Tells the first row from a real change of member, as current starts with member id 0.
    bool any = false;
    int count = 0;
    Total current;
    for (; !rows.Eof(); rows.MoveNext()) {
        const int member = rows.IntValue(0);
        if (!any || member != current.memberId) {
            if (any && current.memberId != 0) out.rows.push_back(current);
            current = {member, 0};
            count = 0;
            any = true;
        }
        // The query sorts by member and then by falling amount, so a member's first rows are the
        // best ones. With take 2 and amounts 30, 20, 10 the total is 50; a take of 0 or less
        // leaves it at 0.
        if (count < take) current.amount += rows.Number(4);
        ++count;
    }
    // No change of member follows the last one, so its total is closed here.
    if (any && current.memberId != 0) out.rows.push_back(current);
    return out;
}

Mode ModeOf(double topn, double earningsNo)
{
    Mode m;
    // The top-n number wins if both are set. The sort on the totalled amount stays enabled, and
    // two zeros leave everything enabled.
    if (topn != 0) {
        m.filtersEnabled = m.earningsNoEnabled = m.sortEarningsEnabled = m.sortNameEnabled = false;
    } else if (earningsNo != 0) {
        m.filtersEnabled = m.topnEnabled = m.sortPointsEnabled = m.sortNameEnabled = false;
    }
    return m;
}

} // namespace TopN

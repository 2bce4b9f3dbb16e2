/*
 * Creates a go and its entries inside one write transaction. CreateGo first checks that the teams'
 * runs are unchanged, then writes the event row and its source links, and only then reads the new
 * event back and fills it with entries. ReadBase is used twice: its rows go into the working
 * table, and its lookups give NewEntry the links and numbers of the base entries. Teams are
 * checked one by one, but the accepted ones are written together just before the commit.
 */
#include "results/PenGoCreate.h"

#include "core/Module1.h"
#include "model/ChildEvent.h"
#include "model/EntryValidation.h"
#include "model/ModelSql.h"
#include "model/StaleView.h"
#include "model/clsContestant.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "model/GoEntries.h"
#include "model/Working.h"

#include <QHash>

#include <optional>

namespace {

// The base event's entries: their numbers by id, and the go link each base-entry key leads to.
struct BaseEntries {
    QHash<int, QString> Numbers; // entry number, or the draw number when it has none
    // The keys are folded when stored, so a lookup has to fold its key in the same way, as
    // NewEntry does.
    QHash<QString, Working::Row> ByKey;
    std::vector<Working::Row> Rows;
};

// progress is told "Getting Go Entries: n" before the n-th entry.
BaseEntries ReadBase(qint64 showId, int baseId, bool groupByTeamNo, const std::function<void(const QString&)>& progress)
{
    BaseEntries base;
    Recordset rs = ModelSql::Query(
        QStringLiteral("select b.EventDrawId, b.EntryNumber, b.DrawNumber, b.GoRaceId, b.GoEventId, b.GoEventDrawId, a.MemberId, "
                       "a.StockId, a.StockTypeId from EventDraw b left join EventDrawContestants a on a.RaceId = b.RaceId "
                       "and a.EventId = b.EventId and a.EventDrawId = b.EventDrawId where b.RaceId = ? and b.EventId = ? "
                       "order by b.EventDrawId, a.MemberId, a.StockId, a.Description"),
        {showId, baseId});
    // This loop does not advance the recordset itself. The inner loop reads all rows of one entry
    // and stops at the next id, which works only because the query sorts by EventDrawId first.
    while (!rs.Eof()) {
        progress(QStringLiteral("Getting Go Entries: ") + QString::number(base.Rows.size() + 1));
        Working::Row row;
        row.RaceId = showId;
        row.EventDrawId = rs.IntValue(0);
        const QString number = rs.Text(1);
        base.Numbers.insert(row.EventDrawId, number.isEmpty() ? QString::number(rs.IntValue(2)) : number);
        row.GoRaceId = rs.LongValue(3);
        row.GoEventId = rs.IntValue(4);
        row.GoEventDrawId = rs.IntValue(5);
        for (; !rs.Eof() && rs.IntValue(0) == row.EventDrawId; rs.MoveNext()) {
            // The left join gives an entry without contestants one row with a null member. It adds
            // nothing to the key, but the entry still gets its number and its row.
            if (rs.Value(6).isNull()) continue;
            Working::AddNumber(row.MemberKey, rs.LongValue(6));
            Working::AddNumber(row.MemberKey, rs.IntValue(7));
            Working::AddNumber(row.MemberKey, rs.IntValue(8));
            Working::AddText(row.MemberKey, QString()); // the position stays out of these keys
            // This is the entry number as stored, without the fallback to the draw number. With
            // grouping on, the same contestants under numbers 4 and 9 get two different keys.
            Working::AddText(row.MemberKey, groupByTeamNo ? number : QString());
        }
        // When two entries share a key, the later one replaces the earlier here, while Rows keeps
        // both. The row is copied at this point, so the move has to come after it.
        base.ByKey.insert(Working::Table::Fold(row.MemberKey), row);
        base.Rows.push_back(std::move(row));
    }
    return base;
}

std::shared_ptr<clsEntry> NewEntry(const PenGoTeam& t, const clsEvent& go, const BaseEntries& base, int slotCount)
{
    const auto made = std::make_shared<clsEntry>();
    clsEntry& e = *made;
    e.ShowId = go.ShowId;
    e.EventId = go.EventId;
    e.LateEntry = false;
    e.AssignedToDraw = true;
    e.OnNum = t.OnNum;
    // The link Load Contestants found; a team without one takes its base entry's, else its own.
    qint64 goShow = t.GoRaceId;
    int goEvent = t.GoEventId, goEntry = t.GoEventDrawId;
    // An entry id of 0 means the team has no link. The three parts are replaced together, so a
    // link never mixes two entries.
    if (goEntry == 0) {
        const auto row = base.ByKey.constFind(Working::Table::Fold(t.MemberKey));
        if (row != base.ByKey.cend()) std::tie(goShow, goEvent, goEntry) = std::tuple(row->GoRaceId, row->GoEventId, row->GoEventDrawId);
    }
    e.GoShowId = goShow;
    e.GoEventId = goEvent;
    e.GoEventDrawId = goEntry;
    // An id that is not among the base event's entries gives an empty number.
    e.EntryNumber = base.Numbers.value(goEntry);
    // Every slot is created even when the team is short: two contestants in a three-slot event
    // leave the third as AddContestant made it.
    for (int i = 0; i < slotCount; ++i) {
        e.AddContestant(i);
        if (i >= static_cast<int>(t.Contestants.size())) continue;
        const PenGoContestant& from = t.Contestants[static_cast<size_t>(i)];
        const auto c = e.Contestants(i);
        c->StoreMemberId(static_cast<int>(from.MemberId));
        c->StockId = from.StockId;
        c->StockTypeId = from.StockTypeId;
        c->Description = from.Description;
        c->MemberRating = from.MemberRating;
        c->TeamId = from.TeamId;
        c->EventFee = 0.0;
    }
    // Has to follow the loop, because the key is made from the slots just filled.
    e.RegenerateMemberKey(slotCount);
    return made;
}

} // namespace

namespace PenGoCreate {

PenGoCreated CreateGo(const PenGoRequest& r, const std::vector<PenGoTeam>& goList, const std::function<void(const QString&)>& progress)
{
    // The callback is empty by default, and calling an empty std::function throws. ReadBase is
    // handed this wrapper, so it can report without a test of its own.
    auto show = [&](const QString& caption) {
        if (progress) progress(caption);
    };
    PenGoCreated out;
    // Resets the id and the count, so a caller never sees figures of a go that was not kept, even
    // when the commit itself fails after Written was set.
    auto fail = [&](const QString& why) {
        out.Result = ActionResult::Failed(why);
        out.EventId = 0;
        out.Written = 0;
        return out;
    };
    show(QStringLiteral("Creating Go: ") + r.GoName);
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return fail(tx.Error());
    // The list was loaded before: another workstation may have removed, re-run or re-teamed a run since.
    std::vector<StaleView::View> sources;
    for (const PenGoTeam& t : goList) sources.insert(sources.end(), t.Sources.begin(), t.Sources.end());
    // Skipped separates runs that have changed, where loading again helps, from other failures,
    // which pass on their own message.
    if (const ActionResult same = StaleView::Matches(tx, r.ShowId, sources); !same)
        return fail(same.Skipped ? QStringLiteral("its contestants' runs were changed on another workstation. Load Contestants again.")
                                 : same.Message);

    clsEvent base;
    base.ShowId = r.ShowId;
    base.EventId = r.BaseEventId;
    base.GetEvent();
    // GetEvent's outcome is judged by its fields: only a name and a format that are both empty
    // count as not found.
    if (base.EventName.isEmpty() && base.EventFormat.isEmpty()) return fail(QStringLiteral("its base event was not found."));

    ChildEvent::Row row;
    row.ShowId = r.ShowId;
    row.BaseEventId = r.BaseEventId;
    row.Name = r.GoName;
    row.Date = r.GoDate;
    row.Chain = r.Chain;
    row.CopyDivisions = row.CopyRoles = row.CopyHandicaps = true;
    const ChildEvent::Made made = ChildEvent::Write(tx, row);
    if (made.EventId == 0) return fail(made.Error);
    const int eventId = made.EventId;
    const QString notWritten = QStringLiteral("the database refused the go's rows.");

    clsEvent go;
    go.ShowId = r.ShowId;
    go.EventId = eventId;
    if (go.SectionCreate() == 0) return fail(notWritten);
    for (int source : r.Sources)
        if (!ModelSql::Write(QStringLiteral("insert into GoEvents (RaceId, EventId, SrcRaceId, SrcEventId) values (?, ?, ?, ?)"),
                             {r.ShowId, eventId, r.ShowId, source}))
            return fail(notWritten);

    const BaseEntries baseEntries = ReadBase(r.ShowId, r.BaseEventId, r.GroupByTeamNo, show);
    Working::Table working(Module1::Db());
    if (!working.Insert(baseEntries.Rows)) return fail(notWritten);

    // Until here the object holds only its two ids. The row has to be written before this read,
    // and the entry check below works with the loaded event.
    go.GetEvent();
    go.LoadEntries(0);
    // Each member's contestant rows in the go, read once and counted on as its entries are taken,
    // so the entries cap needs no read per team.
    const std::optional<Recordset> counted = Module1::ReadRows(
        QStringLiteral("select MemberId, count(*) from EventDrawContestants where RaceId = ? and EventId = ? group by MemberId"),
        {r.ShowId, eventId});
    if (!counted) return fail(notWritten);
    QHash<int, int> rowCounts;
    for (Recordset rows = *counted; !rows.Eof(); rows.MoveNext()) rowCounts.insert(rows.IntValue(0), rows.IntValue(1));
    const int slotCount = base.EventNoOfContestants;
    std::vector<std::shared_ptr<clsEntry>> accepted;
    for (const PenGoTeam& t : goList) {
        // A team of another size than the event's is not shifted into the next one's slotCount.
        if (static_cast<int>(t.Contestants.size()) > slotCount) continue;
        const auto made = NewEntry(t, go, baseEntries, slotCount);
        EntryCheck check;
        // A refused team is left out without failing the go, so Written can be lower than the
        // number of teams.
        if (!Module1::ValidateEntryCounted(*made, check, go, rowCounts, false)) continue;
        show(QStringLiteral("Adding Entries: %1").arg(accepted.size() + 1));
        accepted.push_back(made);
        // The counts must rise before the next team is checked. A member with no rows yet who is
        // in three teams is checked with 0, then 1, then 2. Slots without a member are not
        // counted.
        for (int k = 0; k <= made->ContCnt; ++k)
            if (const int member = made->Contestants(k)->MemberId(); member > 0) ++rowCounts[member];
    }
    // All in one write: the next ids and draw numbers are read once, whatever the go's size.
    if (!GoEntries::Create(tx, accepted, false)) return fail(QStringLiteral("the database refused its entries."));
    out.Written = static_cast<int>(accepted.size());
    if (!tx.Commit()) return fail(tx.Error());
    show(QStringLiteral("Complete. "));
    out.Result = ActionResult::Done();
    out.EventId = eventId;
    return out;
}

} // namespace PenGoCreate

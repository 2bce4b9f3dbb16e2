/*
 * Reads a draw from the database into an in-memory data set that the sheet outputs share. Build
 * narrows the query to an event, rotation or perf, reads the event's header, then joins ratings,
 * team names and stock names to each contestant row in memory before sorting. Failed reads are
 * gathered in one result, and the first message is kept. LoadPrevGoTotals sums each entry's
 * results over the event and its gos, and TotalsByLink turns those sums into a lookup for the
 * rows.
 */
#include "draw/DrawSheetData.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/StockNames.h"
#include "model/clsEvent.h"
#include "model/clsPerf.h"
#include "model/clsSection.h"
#include "platform/Values.h"

#include <QHash>
#include <memory>
#include <vector>

namespace DrawSheet {
namespace {

// The data set's fields, in order.
struct FieldDef {
    const char* name;
    QMetaType::Type type;
    int size;
};
// AppendRow in Build passes its values by position, so a field added or moved here must be added
// or moved there too.
constexpr FieldDef kFields[] = {
    {"MemberId", QMetaType::Int, 0},        {"LastName", QMetaType::QString, 50},  {"FirstName", QMetaType::QString, 50},
    {"City", QMetaType::QString, 50},       {"State", QMetaType::QString, 50},     {"MembershipNumber", QMetaType::QString, 20},
    {"DrawNumber", QMetaType::Int, 0},      {"CarryOver", QMetaType::Int, 0},      {"EventName", QMetaType::QString, 50},
    {"EventId", QMetaType::Int, 0},         {"EventSponsor", QMetaType::QString, 50}, {"EventDrawId", QMetaType::Int, 0},
    {"StockId", QMetaType::Int, 0},         {"StockReq", QMetaType::QString, 50},  {"EntryNumber", QMetaType::QString, 50},
    {"StockTypeId", QMetaType::Int, 0},     {"FinalTime", QMetaType::Double, 0},   {"GoEventDrawId", QMetaType::Int, 0},
    {"NoPenned", QMetaType::Int, 0},        {"Rating", QMetaType::Double, 0},      {"BackNo", QMetaType::Int, 0},
    {"TeamName", QMetaType::QString, 50},   {"Bio", QMetaType::QString, 255},      {"StockNumber", QMetaType::QString, 50},
    {"Position", QMetaType::QString, 50},   {"PickDraw", QMetaType::Int, 0},       {"RotDraw", QMetaType::Int, 0},
    {"PerfDraw", QMetaType::Int, 0},        {"Penalty", QMetaType::Double, 0},     {"StockName", QMetaType::QString, 50},
};

// The row query's columns, in order.
enum Col {
    QMember, QLast, QFirst, QCity, QState, QDraw, QCarryOver, QEventName, QEventId, QSponsor, QEntry, QStockId, QStockReq,
    QEntryNumber, QStockType, QFinal, QGoLink, QPenned, QBackNo, QTeamId, QBio, QStockNumber, QPosition, QPickDraw,
    QRotDraw, QPerfDraw
};

// Runs a query and returns its rows. A failure is noted in result unless an earlier one is already
// there, so a caller can do several reads and test once.
Recordset Read(const QString& sql, const QVariantList& params, ActionResult& result)
{
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(), sql, params, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok && result.Ok) result = ActionResult::Failed(QStringLiteral("The draw sheet could not be read: ") + out.error);
    return rs;
}

} // namespace

// Sorts entries by the number in the entry text: "12" passes Even, "7" passes Odd.
bool Matches(Parity parity, const QString& entryNumber)
{
    if (parity == Parity::All) return true;
    const int team = Values::CInt(Values::Val(entryNumber));
    return parity == Parity::Even ? team % 2 == 0 : team % 2 > 0;
}

// Returns early when there is no event, when the rotation or perf isn't found, or when a read
// fails. The fields are appended first, so even then the data set has its columns.
Data Build(const Request& request)
{
    Data data;
    data.result = ActionResult::Done();
    for (const FieldDef& f : kFields) data.rows.AppendField(QLatin1String(f.name), f.type, f.size);
    if (!request.event) return data;
    const clsEvent& event = *request.event;
    Header& h = data.header;
    h.iRaceId = request.raceId;
    h.iType = request.scopeKind;

    int eventId = event.EventId;
    QString where = QStringLiteral("d.EventId = ?");
    // The show id comes first because the row query starts with d.RaceId. The values that follow
    // must keep the order of the question marks in where, whose first is the event id.
    QVariantList params{request.raceId};
    if (request.scopeKind == ScopeRotation) {
        auto section = const_cast<clsEvent&>(event).Section(request.scopeIndex);
        if (!section) return data;
        h.sSectionName = section->SectionName;
        // A rotation brings its own event id, which then drives the rows and the stock names; the
        // header below is still read for the event in the request.
        eventId = section->EventId;
        where += QStringLiteral(" and d.SectionId = ?");
        params << eventId << section->SectionId;
    } else if (request.scopeKind == ScopePerf) {
        auto perf = const_cast<clsEvent&>(event).Perf(request.scopeIndex);
        if (!perf) return data;
        h.sPerfName = perf->PerfName;
        eventId = perf->EventId;
        where += QStringLiteral(" and d.PerfId = ? and d.PerfEventId = ?");
        params << eventId << perf->PerfId << perf->PerfEventId;
    } else {
        params << eventId;
    }

    Recordset head = Read(QStringLiteral("select EventRakeAfter, EventFormat, EventName, EventSponsor, EventNoOfContestants, "
                                         "EventAssocId from ShowEvents where RaceId = ? and EventId = ?"),
                          {request.raceId, event.EventId}, data.result);
    int assoc = 0;
    if (data.result && !head.Eof()) {
        h.iRake = head.IntValue(0);
        // Upper-cased here, while DrawExport::Cells asks for the format as stored, so this copy
        // doesn't replace that one.
        h.sEventFormat = head.Text(1).toUpper();
        h.sTitle = head.Text(2);
        h.iEventNoOfContest = head.IntValue(4);
        assoc = head.IntValue(5);
    }
    h.sMessage = request.customHeader.isEmpty() ? QStringLiteral("Draw for ") + request.showName : request.customHeader;

    // Membership numbers, ratings and team names, read once; the last row of a member or team wins.
    struct Rating {
        QString number;
        double value = 0;
    };
    QHash<int, Rating> ratings;
    // If no header row was found, assoc is still 0 and the ratings are asked for with that id.
    Recordset rs = Read(QStringLiteral("select MemberId, AssocMemberNumber, RatingNumber from MemberRating where AssocId = ?"),
                        {assoc}, data.result);
    for (; !rs.Eof(); rs.MoveNext()) ratings[rs.IntValue(0)] = {rs.Text(1), rs.Number(2)};
    QHash<int, QString> teams;
    rs = Read(QStringLiteral("select TeamId, TeamName from Teams"), {}, data.result);
    for (; !rs.Eof(); rs.MoveNext()) teams[rs.IntValue(0)] = rs.Text(1);

    // The inner joins drop an entry without contestants, and a contestant whose member isn't in
    // Members. An entry gives one row per contestant.
    rs = Read(QStringLiteral(
                  "select c.MemberId, m.LastName, m.FirstName, m.City, m.State, d.DrawNumber, d.CarryOver, e.EventName, d.EventId, "
                  "e.EventSponsor, d.EventDrawId, c.StockId, e.EventStockReq, d.EntryNumber, c.StockTypeId, d.FinalTime, "
                  "d.GoEventDrawId, d.NoPenned, c.BackNo, c.TeamId, m.Bio, d.StockNumber, c.Description, d.PickDraw, "
                  "d.SectionDraw, d.PerfDraw "
                  "from EventDraw d "
                  "inner join EventDrawContestants c on c.RaceId = d.RaceId and c.EventId = d.EventId and c.EventDrawId = d.EventDrawId "
                  "inner join ShowEvents e on e.RaceId = d.RaceId and e.EventId = d.EventId "
                  "inner join Members m on m.MemberId = c.MemberId "
                  "where d.RaceId = ? and ")
                  + where + QStringLiteral(" order by d.EventId, d.EventDrawId, d.DrawNumber, c.EntryOrder"),
              params, data.result);
    // Stops before the stock names are read, and leaves the rows empty.
    if (!data.result) return data;
    // Every row is of the one event, so the first row's stock kind serves them all.
    StockNames stock;
    if (!rs.Eof())
        stock = StockNames::ReadEvent(rs.Text(QStockReq), request.raceId, eventId,
                                      [&](const QString& sql, const QVariantList& values) { return Read(sql, values, data.result); });
    if (!data.result) return data;
    data.rows.Reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString entryNumber = rs.Text(QEntryNumber);
        // Parity is tested here and not in the query, because the entry number is text.
        if (!Matches(request.parity, entryNumber)) continue;
        const int member = rs.IntValue(QMember);
        // A member without a rating row gets an empty number and a rating of 0.
        const Rating rating = ratings.value(member);
        const int draw = rs.IntValue(QDraw), stockId = rs.IntValue(QStockId), stockType = rs.IntValue(QStockType);
        h.sSponsor = rs.Text(QSponsor);
        // The values follow the order of kFields. A draw number of 0 is replaced by kUndrawn,
        // which changes where undrawn rows sort; the rotation and perf draws keep their 0.
        data.rows.AppendRow({member, rs.Text(QLast), rs.Text(QFirst), rs.Text(QCity), rs.Text(QState), rating.number,
                             draw == 0 ? kUndrawn : draw, rs.IntValue(QCarryOver), rs.Text(QEventName), rs.IntValue(QEventId),
                             h.sSponsor, rs.IntValue(QEntry), stockId, rs.Text(QStockReq), entryNumber,
                             stockType, rs.Number(QFinal), rs.IntValue(QGoLink), rs.IntValue(QPenned), rating.value,
                             rs.IntValue(QBackNo), teams.value(rs.IntValue(QTeamId)), rs.Text(QBio), rs.Text(QStockNumber),
                             rs.Text(QPosition), rs.IntValue(QPickDraw), rs.IntValue(QRotDraw), rs.IntValue(QPerfDraw), 0.0,
                             stock.Of(stockId, member, stockType)});
    }
    static const QString kDrawKey[] = {QStringLiteral("DrawNumber"), QStringLiteral("RotDraw"), QStringLiteral("PerfDraw")};
    // The scope kind picks the sort key: 0 the draw number, 1 the rotation draw, 2 the perf draw.
    // A value outside that range is clamped so that it can't index past the array.
    data.rows.SetSort(request.sortByName ? QStringLiteral("EventId, LastName, FirstName")
                                         : QStringLiteral("EventId, ") + kDrawKey[qBound(0, request.scopeKind, 2)]);
    data.rows.MoveFirst();
    return data;
}

// Gives one row per entry with its penned count and time, summed over the event itself and its
// gos. The EventDrawId field holds the entry's GoEventDrawId, the link its runs share, and not the
// entry's own id.
Recordset LoadPrevGoTotals(qint64 raceId, int eventId, ActionResult* result)
{
    ActionResult read = ActionResult::Done();
    Recordset totals;
    totals.AppendField(QStringLiteral("TeamNo"), QMetaType::Int);
    totals.AppendField(QStringLiteral("EventDrawId"), QMetaType::Int);
    totals.AppendField(QStringLiteral("TotalPenned"), QMetaType::Int);
    totals.AppendField(QStringLiteral("TotalTime"), QMetaType::Double);

    // The average condition is tested on the event itself, not on the go. When it fails no gos are
    // listed, and the totals are the event's own figures.
    Recordset rs = Read(QStringLiteral("select g.GoEventId from ShowEventsGo g inner join ShowEvents e "
                                       "on e.RaceId = g.RaceId and e.EventId = g.EventId "
                                       "where g.RaceId = ? and g.EventId = ? and e.EventAverage = 0 order by g.GoEventId"),
                        {raceId, eventId}, read);
    if (result) *result = read;
    std::vector<std::unique_ptr<clsEvent>> gos;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto go = std::make_unique<clsEvent>();
        // The show and event ids must be set before GetEvent, which has no arguments to take them
        // from.
        go->ShowId = raceId;
        go->EventId = rs.IntValue(0);
        go->GetEvent();
        go->LoadGoEntries(eventId, 0);
        gos.push_back(std::move(go));
    }
    clsEvent self;
    self.ShowId = raceId;
    self.EventId = eventId;
    self.GetEvent();
    self.LoadGoEntries(eventId, 0);
    for (int i = 0; i <= self.EntryCnt; ++i) {
        const auto entry = self.Entry(i);
        const int link = entry->GoEventDrawId;
        // The sums start from the event's own run: 3 penned in 60.5 plus a go of 2 in 45 gives 5
        // and 105.5.
        int penned = entry->NoPenned;
        double time = entry->FinalTime;
        for (const auto& go : gos) {
            const int found = go->SearchGoEventDrawIdEntry(link);
            // A go without this link replaces both sums with 9999 instead of adding to them.
            if (found < 0) {
                penned = 9999;
                time = 9999.0;
                continue;
            }
            const auto run = go->Entry(found);
            penned += run->NoPenned;
            time += run->FinalTime;
        }
        totals.AppendRow({Values::CInt(Values::Val(entry->EntryNumber)), link, penned, time});
    }
    totals.SetSort(QStringLiteral("EventDrawId"));
    totals.MoveFirst();
    return totals;
}

// Makes a lookup from link to totals. A null gives an empty map, so callers can pass on totals
// they don't have.
QHash<int, PrevTotals> TotalsByLink(const Recordset* totals)
{
    QHash<int, PrevTotals> byLink;
    if (!totals) return byLink;
    // The totals are const, so the walk moves the cursor of this local one.
    Recordset t = *totals;
    const int link = t.FieldIndex(QStringLiteral("EventDrawId")), penned = t.FieldIndex(QStringLiteral("TotalPenned")),
              time = t.FieldIndex(QStringLiteral("TotalTime"));
    for (t.MoveFirst(); !t.Eof(); t.MoveNext())
        if (!byLink.contains(t.IntValue(link))) byLink.insert(t.IntValue(link), {t.Number(penned), t.Number(time)});
    return byLink;
}

} // namespace DrawSheet

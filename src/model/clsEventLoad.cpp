// Moving an event between the database and memory as a whole.
#include "model/clsEvent.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

using Values::Text;
using Values::ToBool;
using Values::ToInt;
using Values::Val;

void clsEvent::GetEvent()
{
    std::vector<int> path;
    LoadEvent(path);
}

void clsEvent::LoadEvent(std::vector<int>& path)
{
    if (ShowId > 0 && EventId > 0) ReadSettings(true);
    EntryCnt = CountEntries();
    Recordset assoc = ModelSql::Query(QStringLiteral("select AssocDesc from MemberAssoc where AssocId = ? order by rowid"),
                                      {EventAssocId});
    ModelSql::ForEachRow(assoc, [&](Recordset& r) { AssocDesc = Text(r.Value(0)); });
    LoadGos(path);
    TotEntryCnt = EntryCnt;
    LoadPositions();
    HandiCap()->LoadHandicap(ShowId, EventId);
    LoadDivisions();
}

void clsEvent::GetAbbrevEvent()
{
    if (ShowId <= 0 || EventId <= 0) return;
    ReadSettings(false);
    EntryCnt = CountEntries();
}

void clsEvent::ReadSettings(bool all)
{
    // Every value reads by the shared rules (an empty amount or yes/no reads as 0 or false), so a
    // bad value never stops the load part-way.
    static const QString kAbbrev = QStringLiteral(
        "EventName, EventGoId, EventStockReq, EventDate, EventFormat, EventAmt, EventNoOfContestants, EventType");
    static const QString kRest = QStringLiteral(
        ", EventRakeAfter, EventDrawCreateDate, EventCap, EventNoOfJudge, EventCategory, EventSponsor, EventAssocId, "
        "EventJudgeFormat, EventHandicaps, EventAverage, EventSetSize, EventLocked, EventOrder, EventNextValid, "
        "EventNextValidEach, EventNextAutoAdv, EventNextOK, EventNextNT, EventNextAll, EventNextTopPer, EventNextTopN, "
        "EventNextNum, EventEntriesCnt, EventCarryOver, EventIndivCap, EventJudgeDiscard, EventNextDrawOrder, "
        "EventNextStock, EventNextTeam, EventNextPosition, EventNextHandicap, EventEntryDraw, EventReceipt");
    Recordset rs = ModelSql::Query(QStringLiteral("select ") + kAbbrev + (all ? kRest : QString())
                                       + QStringLiteral(" from ShowEvents where RaceId = ? and EventId = ? order by rowid"),
                                   {ShowId, EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        EventName = Text(r.Value(0));
        EventGoId = ToInt(r.Value(1));
        EventStockReq = Text(r.Value(2));
        EventDate = Text(r.Value(3));
        EventFormat = Text(r.Value(4));
        EventAmt = Val(r.Value(5));
        EventNoOfContestants = ToInt(r.Value(6));
        EventType = Text(r.Value(7));
        if (!all) return;
        EventRakeAfter = ToInt(r.Value(8));
        EventDrawCreateDate = Text(r.Value(9));
        EventCap = Val(r.Value(10));
        EventNoOfJudge = ToInt(r.Value(11));
        EventCategory = Text(r.Value(12));
        EventSponsor = Text(r.Value(13));
        EventAssocId = ToInt(r.Value(14));
        EventJudgeFormat = ToInt(r.Value(15));
        EventHandicaps = ToBool(r.Value(16));
        EventAverage = ToBool(r.Value(17));
        EventSetSize = ToInt(r.Value(18));
        EventLocked = ToBool(r.Value(19));
        EventOrder = ToInt(r.Value(20));
        EventNextValid = ToBool(r.Value(21));
        EventNextValidEach = ToBool(r.Value(22));
        EventNextAutoAdv = ToBool(r.Value(23));
        EventNextOK = ToBool(r.Value(24));
        EventNextNT = ToBool(r.Value(25));
        EventNextAll = ToBool(r.Value(26));
        EventNextTopPer = ToBool(r.Value(27));
        EventNextTopN = ToBool(r.Value(28));
        EventNextNum = ToInt(r.Value(29));
        EventEntriesCnt = ToInt(r.Value(30));
        EventCarryOver = ToInt(r.Value(31));
        EventIndivCap = Val(r.Value(32));
        m_eventJudgeDiscard = Val(r.Value(33));
        EventNextDrawOrder = ToInt(r.Value(34));
        EventNextStock = ToBool(r.Value(35));
        EventNextTeam = ToBool(r.Value(36));
        EventNextPosition = ToBool(r.Value(37));
        EventNextHandicap = ToBool(r.Value(38));
        EventEntryDraw = ToBool(r.Value(39));
        EventReceipt = ToBool(r.Value(40));
    });
}

int clsEvent::CountEntries() const
{
    Recordset rs = ModelSql::Query(QStringLiteral("select count(*) from EventDraw where RaceId = ? and EventId = ?"),
                                   {ShowId, EventId});
    return (rs.Bof() || rs.Eof()) ? 0 : ToInt(rs.Value(0));
}

void clsEvent::LoadGos(std::vector<int>& path)
{
    // Later gos point at this event; averages do too but are not gos. An event already being
    // loaded further up (go data that loops back) is not loaded again.
    m_goCnt = -1;
    m_gos.clear();
    if (ShowId <= 0 || EventId <= 0) return; // every top-level event has EventGoId 0: no gos of "event 0"
    Recordset rs = ModelSql::Query(QStringLiteral("select EventId, EventAverage from ShowEvents "
                                                  "where RaceId = ? and EventGoId = ? order by rowid"),
                                   {ShowId, EventId});
    path.push_back(EventId);
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        if (ToBool(r.Value(1))) return;
        const int goId = ToInt(r.Value(0));
        if (std::find(path.begin(), path.end(), goId) != path.end()) return;
        auto go = std::make_shared<clsEvent>();
        go->ShowId = ShowId;
        go->EventId = goId;
        go->LoadEvent(path);
        m_gos.push_back(std::move(go));
        ++m_goCnt;
    });
    path.pop_back();
}

void clsEvent::LoadPositions()
{
    PositionCount = -1;
    m_positions.clear();
    Recordset rs = ModelSql::Query(QStringLiteral("select Description from EventRoles where RaceId = ? and EventId = ? "
                                                  "order by rowid"),
                                   {ShowId, EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { AddPosition(Text(r.Value(0))); });
}

void clsEvent::LoadDivisions()
{
    DivisionCount = -1;
    m_divisions.clear();
    Recordset rs = ModelSql::Query(QStringLiteral("select Division, Split from EventDivisions where RaceId = ? and EventId = ? "
                                                  "order by rowid"),
                                   {ShowId, EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        clsDivision d;
        d.Division = ToInt(r.Value(0));
        d.Split = Val(r.Value(1));
        AddDivision(d);
    });
}

bool clsEvent::CreateEvent()
{
    if (ShowId < 1) return false;
    // The new id and order are read and used in one transaction, with every row of the event.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    Recordset next = ModelSql::Query(QStringLiteral("select coalesce(max(EventId), 0) + 1, coalesce(max(EventOrder), 0) + 1 "
                                                    "from ShowEvents where RaceId = ?"),
                                     {ShowId});
    if (next.Bof() || next.Eof()) return false;
    EventId = ToInt(next.Value(0));
    EventOrder = ToInt(next.Value(1));
    EventDate = Values::IsoDate(Clock::Now().date());

    const bool wrote = ModelSql::Write(
        QStringLiteral("insert into ShowEvents (RaceId, EventId, EventName, EventGoId, EventStockReq, EventDate, EventFormat, "
                       "EventAmt, EventNoOfContestants, EventRakeAfter, EventCap, EventNoOfJudge, EventCategory, EventSponsor, "
                       "EventAssocId, EventJudgeFormat, EventHandicaps, EventAverage, EventSetSize, EventLocked, EventOrder, "
                       "EventNextValid, EventNextValidEach, EventNextAutoAdv, EventNextOK, EventNextNT, EventNextAll, "
                       "EventNextTopPer, EventNextTopN, EventNextNum, EventEntriesCnt, EventCarryOver, EventType, "
                       "EventIndivCap, EventJudgeDiscard, EventNextDrawOrder, EventNextHandicap, EventNextStock, "
                       "EventNextPosition, EventNextTeam, EventEntryDraw, EventReceipt) values "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {ShowId, EventId, EventName, EventGoId, EventStockReq, EventDate, EventFormat, EventAmt, EventNoOfContestants,
         EventRakeAfter, EventCap, EventNoOfJudge, EventCategory, EventSponsor, EventAssocId, EventJudgeFormat,
         EventHandicaps, EventAverage, EventSetSize, EventLocked, EventOrder, EventNextValid, EventNextValidEach,
         EventNextAutoAdv, EventNextOK, EventNextNT, EventNextAll, EventNextTopPer, EventNextTopN, EventNextNum,
         EventEntriesCnt, EventCarryOver, EventType, EventIndivCap, EventJudgeDiscard(), EventNextDrawOrder,
         EventNextHandicap, EventNextStock, EventNextPosition, EventNextTeam, EventEntryDraw, EventReceipt});
    if (!wrote) return false; // no positions, divisions or bands without their event

    for (int i = 0; i <= PositionCount; ++i) {
        if (!ModelSql::Write(QStringLiteral("insert into EventRoles (RaceId, EventId, Description, Amount) values (?, ?, ?, 0)"),
                             {ShowId, EventId, Position(i)}))
            return false;
    }
    for (int i = 0; i <= DivisionCount; ++i) {
        const auto d = Division(i);
        if (!ModelSql::Write(QStringLiteral("insert into EventDivisions (RaceId, EventId, Division, Split) values (?, ?, ?, ?)"),
                             {ShowId, EventId, d->Division, d->Split}))
            return false;
    }
    const auto table = HandiCap();
    for (int i = 0; i <= table->HandicapCnt; ++i) {
        const auto band = table->HandiCapItem(i);
        if (!ModelSql::Write(QStringLiteral("insert into EventHandicaps (RaceId, EventId, HandicapId, Handicap, BegRating, "
                                            "EndRating) values (?, ?, ?, ?, ?, ?)"),
                             {ShowId, EventId, band->HandiCapId, band->HandiCapVal, band->BegRating, band->EndRating}))
            return false;
    }
    return tx.Commit();
}

std::shared_ptr<clsEvent> clsEvent::Clone()
{
    auto copy = std::make_shared<clsEvent>();
    copy->EventName = EventName;
    copy->EventGoId = EventGoId;
    copy->EventStockReq = EventStockReq;
    copy->EventDate = EventDate;
    copy->EventFormat = EventFormat;
    copy->EventAmt = EventAmt;
    copy->EventNoOfContestants = EventNoOfContestants;
    copy->EventRakeAfter = EventRakeAfter;
    copy->EventDrawCreateDate = EventDrawCreateDate;
    copy->EventCap = EventCap;
    copy->EventNoOfJudge = EventNoOfJudge;
    copy->EventCategory = EventCategory;
    copy->EventSponsor = EventSponsor;
    copy->EventAssocId = EventAssocId;
    copy->EventJudgeFormat = EventJudgeFormat;
    copy->EventHandicaps = EventHandicaps;
    copy->EventAverage = EventAverage;
    copy->EventSetSize = EventSetSize;
    copy->EventLocked = EventLocked;
    copy->EventOrder = EventOrder;
    copy->EventNextValid = EventNextValid;
    copy->EventNextValidEach = EventNextValidEach;
    copy->EventNextAutoAdv = EventNextAutoAdv;
    copy->EventNextOK = EventNextOK;
    copy->EventNextNT = EventNextNT;
    copy->EventNextAll = EventNextAll;
    copy->EventNextTopPer = EventNextTopPer;
    copy->EventNextTopN = EventNextTopN;
    copy->EventNextNum = EventNextNum;
    copy->EventNextStock = EventNextStock;
    copy->EventNextTeam = EventNextTeam;
    copy->EventNextPosition = EventNextPosition;
    copy->EventNextDrawOrder = EventNextDrawOrder;
    copy->EventNextHandicap = EventNextHandicap;
    copy->EventEntriesCnt = EventEntriesCnt;
    copy->EventCarryOver = EventCarryOver;
    copy->EventType = EventType;
    copy->EventIndivCap = EventIndivCap;
    copy->setEventJudgeDiscard(EventJudgeDiscard());
    copy->EventEntryDraw = EventEntryDraw;
    copy->EventReceipt = EventReceipt;

    copy->PositionCount = -1;
    for (int i = 0; i <= PositionCount; ++i) copy->AddPosition(Position(i));
    copy->DivisionCount = -1;
    for (int i = 0; i <= DivisionCount; ++i) copy->AddDivision(*Division(i));
    // The bands as they stand in the database, not as this object holds them.
    copy->AddHandicap(ShowId, EventId);
    return copy;
}

void clsEvent::UpdateEvent()
{
    ModelSql::Write(QStringLiteral("update ShowEvents set EventLocked = ? where RaceId = ? and EventId = ?"),
                    {EventLocked, ShowId, EventId});
}

void clsEvent::AssignDraw() { SetDrawNumbers(true); }

void clsEvent::UnAssignDraw() { SetDrawNumbers(false); }

void clsEvent::SetDrawNumbers(bool numbered)
{
    // Only the draw number is written: the rest of each row (go links, ranks, handicap) stays as stored.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return;
    const int last = EntryCnt;
    for (int i = 0; i <= last; ++i) {
        const auto entry = Entry(i);
        entry->DrawNumber = numbered ? i + 1 : 0;
        if (entry->ShowId < 1 || entry->EventId < 1 || entry->EventDrawId < 1) continue;
        ModelSql::Write(QStringLiteral("update EventDraw set DrawNumber = ? where RaceId = ? and EventId = ? and EventDrawId = ?"),
                        {entry->DrawNumber, entry->ShowId, entry->EventId, entry->EventDrawId});
    }
    tx.Commit();
}

// Moving an event between the database and memory as a whole.
#include "model/clsEvent.h"

#include "core/Module1.h"
#include "model/EventColumns.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

using Values::Text;
using Values::ToBool;
using Values::ToInt;
using Values::Val;

// Loads an event by the ShowId and EventId already set on the object, writes it as a new event, or
// copies it in memory. A full load goes through LoadEvent, which LoadGos calls again for each go,
// so an event brings its gos with it. The reads share m_unread: a failed one marks it and the load
// goes on, and the caller learns of it at the end. CreateEvent writes the settings, positions,
// divisions and bands from memory, so they must be loaded or set before it is called.
bool clsEvent::GetEvent()
{
    m_unread = false;
    std::vector<int> path;
    LoadEvent(path);
    return !m_unread;
}

void clsEvent::LoadEvent(std::vector<int>& path)
{
    if (ShowId > 0 && EventId > 0) ReadSettings(true);
    EntryCnt = CountEntries();
    // EventAssocId is one of the settings, so this read has to come after ReadSettings. Without a
    // matching row AssocDesc keeps its earlier value.
    Recordset assoc = ModelSql::Query(QStringLiteral("select AssocDesc from MemberAssoc where AssocId = ? order by rowid"),
                                      {EventAssocId}, m_unread);
    ModelSql::ForEachRow(assoc, [&](Recordset& r) { AssocDesc = Text(r.Value(QStringLiteral("AssocDesc"))); });
    LoadGos(path);
    // Gos are separate clsEvent objects with counts of their own, so their entries are not added
    // to this total.
    TotEntryCnt = EntryCnt;
    LoadPositions();
    if (!HandiCap()->LoadHandicap(ShowId, EventId)) m_unread = true;
    LoadDivisions();
}

// Reads the short set of settings and the entry count, leaving gos, positions, divisions and bands
// as they were. Without both ids nothing is read, and that counts as success.
bool clsEvent::GetAbbrevEvent()
{
    m_unread = false;
    if (ShowId <= 0 || EventId <= 0) return true;
    ReadSettings(false);
    EntryCnt = CountEntries();
    return !m_unread;
}

void clsEvent::ReadSettings(bool all)
{
    // Every value reads by the shared rules (an empty amount or yes/no reads as 0 or false), so a
    // bad value never stops the load part-way.
    const auto& table = EventColumns::ShowEvents();
    // The same column list builds the select and drives the reading below, so a column added to
    // the table is picked up in both places.
    const auto cols = all ? ColumnTable::Except(table, EventColumns::kKeys) : ColumnTable::Only(table, EventColumns::kAbbreviated);
    Recordset rs = ModelSql::Query(QStringLiteral("select ") + ColumnTable::NameList(cols)
                                       + QStringLiteral(" from ShowEvents where RaceId = ? and EventId = ? order by rowid"),
                                   {ShowId, EventId}, m_unread);
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        for (const auto* c : cols) ColumnTable::Read(*c, *this, r.Value(QLatin1String(c->name)));
    });
}

// Gives the number of EventDraw rows, so after GetEvent EntryCnt is a count, whereas loading a
// list makes it the last index: for 3 rows, 3 here and 2 there.
int clsEvent::CountEntries()
{
    Recordset rs = ModelSql::Query(QStringLiteral("select count(*) as Entries from EventDraw where RaceId = ? and EventId = ?"),
                                   {ShowId, EventId}, m_unread);
    return (rs.Bof() || rs.Eof()) ? 0 : ToInt(rs.Value(QStringLiteral("Entries")));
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
                                   {ShowId, EventId}, m_unread);
    // The path holds the events now being loaded, from the top one down. If 5 has go 6 and 6 names
    // 5 as its go in turn, loading 6 finds 5 in the path {5, 6} and skips it, which ends the
    // recursion.
    path.push_back(EventId);
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        if (ToBool(r.Value(QStringLiteral("EventAverage")))) return;
        const int goId = ToInt(r.Value(QStringLiteral("EventId")));
        if (std::find(path.begin(), path.end(), goId) != path.end()) return;
        auto go = std::make_shared<clsEvent>();
        go->ShowId = ShowId;
        go->EventId = goId;
        go->LoadEvent(path);
        // A go has its own m_unread, so its failure is passed up level by level until GetEvent can
        // report it.
        if (go->m_unread) m_unread = true;
        m_gos.push_back(std::move(go));
        ++m_goCnt;
    });
    // Matches the push above, so that the path again lists only the events further up when the
    // caller goes on to its next go.
    path.pop_back();
}

void clsEvent::LoadPositions()
{
    // The count is the index of the last position, so -1 means none and loops run up to and
    // including it.
    PositionCount = -1;
    m_positions.clear();
    Recordset rs = ModelSql::Query(QStringLiteral("select Description from EventRoles where RaceId = ? and EventId = ? "
                                                  "order by rowid"),
                                   {ShowId, EventId}, m_unread);
    ModelSql::ForEachRow(rs, [&](Recordset& r) { AddPosition(Text(r.Value(QStringLiteral("Description")))); });
}

void clsEvent::LoadDivisions()
{
    DivisionCount = -1;
    m_divisions.clear();
    Recordset rs = ModelSql::Query(QStringLiteral("select Division, Split from EventDivisions where RaceId = ? and EventId = ? "
                                                  "order by rowid"),
                                   {ShowId, EventId}, m_unread);
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        clsDivision d;
        d.Division = ToInt(r.Value(QStringLiteral("Division")));
        d.Split = Val(r.Value(QStringLiteral("Split")));
        AddDivision(d);
    });
}

// Writes the object as a new event of its show and replaces its EventId, EventOrder and EventDate
// on the way. These keep their new values even when a later step returns false, so a caller that
// still needs the source's id must hold it elsewhere, as Backup does.
bool clsEvent::CreateEvent()
{
    if (ShowId < 1) return false;
    // The new id and order are read and used in one transaction, with every row of the event.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    // If the show's highest EventId is 7 the new event gets 8; a show without events starts at 1.
    // The order is worked out separately in the same way.
    Recordset next = ModelSql::Query(QStringLiteral("select coalesce(max(EventId), 0) + 1 as NextId, "
                                                    "coalesce(max(EventOrder), 0) + 1 as NextOrder from ShowEvents where RaceId = ?"),
                                     {ShowId});
    if (next.Bof() || next.Eof()) return false;
    EventId = ToInt(next.Value(QStringLiteral("NextId")));
    EventOrder = ToInt(next.Value(QStringLiteral("NextOrder")));
    EventDate = Values::IsoDate(Clock::Now().date());

    // Names, marks and bound values all come from this one list, which keeps them in the same
    // order.
    const auto cols = ColumnTable::Except(EventColumns::ShowEvents(), EventColumns::kNotInserted);
    const bool wrote = ModelSql::Write(QStringLiteral("insert into ShowEvents (") + ColumnTable::NameList(cols)
                                           + QStringLiteral(") values (") + ColumnTable::Marks(cols.size()) + ')',
                                       ColumnTable::BindValues(cols, *this));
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
    // HandicapCnt is a last index too, so an event without bands, at -1, writes no rows here.
    for (int i = 0; i <= table->HandicapCnt; ++i) {
        const auto band = table->HandiCapItem(i);
        if (!ModelSql::Write(QStringLiteral("insert into EventHandicaps (RaceId, EventId, HandicapId, Handicap, BegRating, "
                                            "EndRating) values (?, ?, ?, ?, ?, ?)"),
                             {ShowId, EventId, band->HandiCapId, band->HandiCapVal, band->BegRating, band->EndRating}))
            return false;
    }
    // Every return before this one leaves the transaction uncommitted, so the event is stored with
    // all its rows or not at all.
    return tx.Commit();
}

// Builds a second object in memory and writes nothing to the database. Columns in kNotCloned keep
// a new object's values, and the loaded entries and gos are not carried over.
std::shared_ptr<clsEvent> clsEvent::Clone()
{
    auto copy = std::make_shared<clsEvent>();
    for (const auto* c : ColumnTable::Except(EventColumns::ShowEvents(), EventColumns::kNotCloned)) ColumnTable::Copy(*c, *this, *copy);

    copy->PositionCount = -1;
    for (int i = 0; i <= PositionCount; ++i) copy->AddPosition(Position(i));
    copy->DivisionCount = -1;
    for (int i = 0; i <= DivisionCount; ++i) copy->AddDivision(*Division(i));
    // The bands as they stand in the database, not as this object holds them.
    copy->AddHandicap(ShowId, EventId);
    return copy;
}


// The event's rotations and perfs: their rows, their order and the lists that hold them.
#include "model/clsEvent.h"

#include "core/Module1.h"
#include "model/EntryLoader.h"
#include "model/ListSlot.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <map>

using Values::ToInt;

namespace {

// SectionCreate gives this name to a new rotation, and SectionUpdate can replace it later.
const QString kUnassigned = QStringLiteral("Unassigned");

// Gives 0 when the query returns no row, so the caller cannot tell that from a stored 0. Bof and
// Eof are tested first because a value can only be read from a current row.
int FirstInt(const QString& sql, const QVariantList& params)
{
    Recordset rs = ModelSql::Query(sql, params);
    return (rs.Bof() || rs.Eof()) ? 0 : ToInt(rs.Value(0));
}

// The largest value of a rotation or perf column within its group, plus one (1 for an empty group).
int NextInGroup(const QString& table, const QString& groupColumn, const QString& column, qint64 showId, int groupId)
{
    // Table and column names cannot be bound as parameters, so they are joined into the text and
    // must stay literals from the callers in this file; the ids are bound. With ids 1, 2 and 3 the
    // next is 4, but once 3 is removed the next is 3 again, so an id can come back.
    return FirstInt(QStringLiteral("select coalesce(max(") + column + QStringLiteral("), 0) + 1 from ") + table
                        + QStringLiteral(" where ShowId = ? and ") + groupColumn + QStringLiteral(" = ?"),
                    {showId, groupId});
}

// Swaps the order column of two rows of one group, both or neither.
bool SwapOrder(const QString& table, const QString& groupColumn, const QString& idColumn, const QString& orderColumn,
               qint64 showId, int groupId, int idA, int idB)
{
    // The read and both writes share this condition, so their parameters end with show, group and
    // row id in that order; the write puts the new order value in front of them.
    const QString where = QStringLiteral(" where ShowId = ? and ") + groupColumn + QStringLiteral(" = ? and ") + idColumn
                          + QStringLiteral(" = ?");
    // max makes one number of the read even if several rows share the id, and coalesce turns a
    // null order into 0.
    const QString read = QStringLiteral("select coalesce(max(") + orderColumn + QStringLiteral("), 0) from ") + table + where;
    const QString write = QStringLiteral("update ") + table + QStringLiteral(" set ") + orderColumn + QStringLiteral(" = ?") + where;
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    // Both orders are read before either is written, or the second read could return the value
    // just stored. With A at 2 and B at 5, A is written as 5 and B as 2.
    const int a = FirstInt(read, {showId, groupId, idA});
    const int b = FirstInt(read, {showId, groupId, idB});
    return ModelSql::Write(write, {b, showId, groupId, idA}) && ModelSql::Write(write, {a, showId, groupId, idB}) && tx.Commit();
}

} // namespace

// Adds an empty rotation at the end of the event and returns its id, or 0 when nothing was
// written. SectionRemove stores the same 0 in entries that have no rotation. Only the database
// changes: the loaded list shows the new rotation after the next load.
int clsEvent::SectionCreate()
{
    // The largest id and order are read and used in one transaction, so two workstations cannot
    // take the same id.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return 0;
    const int id = NextInGroup(QStringLiteral("EventSections"), QStringLiteral("EventId"), QStringLiteral("SectionId"), ShowId, EventId);
    // Id and order are counted apart because they drift. Take ids 1, 2, 3 in orders 1, 2, 3: swap
    // 2 with 3, then remove 3, and the largest id is 2 but the largest order is 3. The new
    // rotation gets id 3 and order 4, which still puts it last.
    const int order = NextInGroup(QStringLiteral("EventSections"), QStringLiteral("EventId"), QStringLiteral("SectionOrder"), ShowId, EventId);
    if (!ModelSql::Write(QStringLiteral("insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, SectionOrder) "
                                        "values (?, ?, ?, ?, 0, ?)"),
                         {ShowId, EventId, id, kUnassigned, order})
        || !tx.Commit())
        return 0;
    return id;
}

// Like SectionCreate, but with the caller's id and name. If the id exists, the call reports
// success without writing, and that rotation keeps its own name, count and order.
ActionResult clsEvent::SectionCreateA(const QString& sSectionName, int iSectionId)
{
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    // One rotation per id: its entries could not tell two apart. The one there already serves.
    if (FirstInt(QStringLiteral("select count(*) from EventSections where ShowId = ? and EventId = ? and SectionId = ?"),
                 {ShowId, EventId, iSectionId})
        > 0)
        return ActionResult::Done();
    // The place comes from the largest order, not from the given id, so the rotation goes last
    // even when its id is small.
    const int order = NextInGroup(QStringLiteral("EventSections"), QStringLiteral("EventId"), QStringLiteral("SectionOrder"), ShowId, EventId);
    if (!ModelSql::Write(QStringLiteral("insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, SectionOrder) "
                                        "values (?, ?, ?, ?, 0, ?)"),
                         {ShowId, EventId, iSectionId, sSectionName, order})
        || !tx.Commit())
        return ActionResult::NotWritten(tx);
    return ActionResult::Done();
}

// Works through the loaded list, so the rotations must be loaded first: an id that is not in the
// list fails without touching the database. SectionCount is an upper index, hence the <= in the
// loop.
ActionResult clsEvent::SectionUpdate(int iSectionId, const QString& sDesc, int iCnt)
{
    for (int i = 0; i <= SectionCount; ++i) {
        const auto section = Section(i);
        if (section->SectionId != iSectionId) continue;
        WriteTransaction tx(Module1::Db());
        if (!tx.Active()
            || !ModelSql::Write(QStringLiteral("update EventSections set SectionName = ?, SectionCount = ? "
                                               "where ShowId = ? and EventId = ? and SectionId = ?"),
                                {sDesc, iCnt, ShowId, EventId, iSectionId})
            || !tx.Commit())
            return ActionResult::NotWritten(tx);
        // The loaded rotation changes only after the commit, so a failed write leaves it with its
        // previous name and count.
        section->SectionName = sDesc;
        section->SectionCount = iCnt;
        return ActionResult::Done();
    }
    return ActionResult::Failed(Messages::NotWritten);
}

// Deletes the rotation and takes its entries out of it in one transaction. EventDraw names the
// show column RaceId where EventSections has ShowId; both are bound to the same value. The loaded
// list is not rebuilt here, unlike in PerfRemove.
ActionResult clsEvent::SectionRemove(int iSectionId)
{
    // A later rotation that takes the id must not inherit the entries.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()
        || !ModelSql::Write(QStringLiteral("delete from EventSections where ShowId = ? and EventId = ? and SectionId = ?"),
                            {ShowId, EventId, iSectionId})
        || !ModelSql::Write(QStringLiteral("update EventDraw set SectionId = 0, SectionDraw = 0 where RaceId = ? and EventId = ? and SectionId = ?"),
                            {ShowId, EventId, iSectionId})
        || !tx.Commit())
        return ActionResult::NotWritten(tx);
    return ActionResult::Done();
}

// Swaps the places of two rotations, then rebuilds the list from the database whether or not the
// swap went through, so memory follows the stored order. The rebuilt rotations carry no entries; a
// caller that needs them must run LoadSections afterwards.
void clsEvent::SectionReorder(int iSectionIdSrc, int iSectionIdDest)
{
    SwapOrder(QStringLiteral("EventSections"), QStringLiteral("EventId"), QStringLiteral("SectionId"), QStringLiteral("SectionOrder"),
              ShowId, EventId, iSectionIdSrc, iSectionIdDest);
    LoadSectionsWOEntry();
}

// iOrder is passed on to the entry loader only; the rotations themselves always come by
// SectionOrder.
bool clsEvent::LoadSections(int iOrder) { return BuildSections(true, iOrder); }

bool clsEvent::GetSections() { return BuildSections(false, 0); }

bool clsEvent::LoadSectionsWOEntry() { return BuildSections(false, 0); }

std::shared_ptr<clsSection> clsEvent::Section(int i) { return ListSlot::Slot(m_sections, i); }

// Builds the rotation list aside and then puts it in place of the old one. Entries are fetched for
// all rotations at once, keyed by SectionId, and dealt out as each rotation is made. A failed read
// gives false, yet the list is still replaced by whatever was read, so callers must check the
// result.
bool clsEvent::BuildSections(bool withEntries, int iOrder)
{
    std::vector<std::shared_ptr<clsSection>> list;
    bool failed = false;
    // Rotations with the same SectionOrder fall back to rowid, which keeps their sequence the same
    // from one load to the next.
    Recordset rs = ModelSql::Query(QStringLiteral("select SectionId from EventSections where ShowId = ? and EventId = ? "
                                                  "order by SectionOrder, rowid"),
                                   {ShowId, EventId}, failed);
    // Every rotation's entries from one pass over the event's kept rows.
    std::map<int, EntryLoader::Result> entries;
    if (withEntries)
        entries = EntryLoader::LoadRotations(EntryRecordset(), ShowId, EventId, EventNoOfContestants, iOrder, {&m_entries, EntryCnt});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        auto section = std::make_shared<clsSection>();
        section->ShowId = ShowId;
        section->EventId = EventId;
        section->SectionId = ToInt(r.Value(QStringLiteral("SectionId")));
        section->EventNoOfContestants = EventNoOfContestants;
        if (!section->GetSection()) failed = true;
        if (withEntries) {
            // A rotation without entries has no key in the map and gets an empty result. The move
            // empties the map's copy, so this relies on one row per SectionId, which
            // SectionCreateA also guards.
            const auto found = entries.find(section->SectionId);
            section->TakeLoaded(found == entries.end() ? EntryLoader::Result{} : std::move(found->second));
            // Must follow TakeLoaded, because it walks the entries the rotation holds by then.
            SetHandicapValues(*section);
        }
        list.push_back(std::move(section));
    });
    m_sections = std::move(list);
    // An upper index, not a count: three rotations give 2 and none gives -1.
    SectionCount = static_cast<int>(m_sections.size()) - 1;
    return !failed;
}

// Perfs are keyed by PerfEventId instead of EventId, so the new one belongs to the whole group of
// gos, and its id and order are counted across that group. Returns 0 when nothing was written.
int clsEvent::PerfCreate(const QString& sPerfName)
{
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return 0;
    const int id = NextInGroup(QStringLiteral("EventPerfs"), QStringLiteral("PerfEventId"), QStringLiteral("PerfId"), ShowId, PerfEventId);
    const int order = NextInGroup(QStringLiteral("EventPerfs"), QStringLiteral("PerfEventId"), QStringLiteral("PerfOrder"), ShowId, PerfEventId);
    if (!ModelSql::Write(QStringLiteral("insert into EventPerfs (ShowId, PerfEventId, PerfId, PerfName, PerfCount, PerfOrder) "
                                        "values (?, ?, ?, ?, 0, ?)"),
                         {ShowId, PerfEventId, id, sPerfName, order})
        || !tx.Commit())
        return 0;
    return id;
}

// Needs the perfs loaded, as SectionUpdate needs the rotations. The row is found by PerfEventId,
// so the new name and count hold for every go of the group.
ActionResult clsEvent::PerfUpdate(int iPerfId, const QString& sDesc, int iCnt)
{
    for (int i = 0; i <= PerfCount; ++i) {
        const auto perf = Perf(i);
        if (perf->PerfId != iPerfId) continue;
        WriteTransaction tx(Module1::Db());
        if (!tx.Active()
            || !ModelSql::Write(QStringLiteral("update EventPerfs set PerfName = ?, PerfCount = ? "
                                               "where ShowId = ? and PerfEventId = ? and PerfId = ?"),
                                {sDesc, iCnt, ShowId, PerfEventId, iPerfId})
            || !tx.Commit())
            return ActionResult::NotWritten(tx);
        perf->PerfName = sDesc;
        perf->PerfCount = iCnt;
        return ActionResult::Done();
    }
    return ActionResult::Failed(Messages::NotWritten);
}

// The inner block ends the transaction object before LoadPerfs starts its own queries. Once the
// removal is committed the result is success, even if the reload that follows fails.
ActionResult clsEvent::PerfRemove(int iPerfId)
{
    {
        // The perf's entries, in every go of the group, are left in no perf.
        WriteTransaction tx(Module1::Db());
        if (!tx.Active()
            || !ModelSql::Write(QStringLiteral("delete from EventPerfs where ShowId = ? and PerfEventId = ? and PerfId = ?"),
                                {ShowId, PerfEventId, iPerfId})
            || !ModelSql::Write(QStringLiteral("update EventDraw set PerfId = 0, PerfDraw = 0 where RaceId = ? and PerfEventId = ? and PerfId = ?"),
                                {ShowId, PerfEventId, iPerfId})
            || !tx.Commit())
            return ActionResult::NotWritten(tx); // the loaded list stays as it was
    }
    // The argument has no effect, since LoadPerfs ignores its parameter.
    LoadPerfs(2);
    return ActionResult::Done();
}

// Swaps two perfs within the group and rebuilds the list without entries, so LoadPerfs must run
// again before entries are read from the perfs.
void clsEvent::PerfReorder(int iPerfIdSrc, int iPerfIdDest)
{
    SwapOrder(QStringLiteral("EventPerfs"), QStringLiteral("PerfEventId"), QStringLiteral("PerfId"), QStringLiteral("PerfOrder"), ShowId,
              PerfEventId, iPerfIdSrc, iPerfIdDest);
    LoadPerfsWOEntry();
}

bool clsEvent::LoadPerfs(int /*iOrder: a perf has one order*/) { return BuildPerfs(PerfEntries::Read); }

bool clsEvent::LoadPerfsOfLoadedEntries() { return BuildPerfs(PerfEntries::FromLoadedRows); }

bool clsEvent::GetPerfs() { return BuildPerfs(PerfEntries::None); }

bool clsEvent::LoadPerfsWOEntry() { return BuildPerfs(PerfEntries::None); }

std::shared_ptr<clsPerf> clsEvent::Perf(int i) { return ListSlot::Slot(m_perfs, i); }

// Does for perfs what BuildSections does for rotations, with the entry source chosen by the
// argument: none, a query over the group, or the rows this event already keeps. Here too the list
// is replaced even when the result is false.
bool clsEvent::BuildPerfs(PerfEntries from)
{
    const bool withEntries = from != PerfEntries::None;
    std::vector<std::shared_ptr<clsPerf>> list;
    bool failed = false;
    Recordset rs = ModelSql::Query(QStringLiteral("select PerfId from EventPerfs where ShowId = ? and PerfEventId = ? "
                                                  "order by PerfOrder, rowid"),
                                   {ShowId, PerfEventId}, failed);
    // Every perf's entries from one query over the perf group, or the event's own from its kept rows
    // and only the other events' entries of the group from the database.
    std::map<int, EntryLoader::Result> entries;
    bool read = false;
    if (from == PerfEntries::FromLoadedRows && rs.RecordCount() > 0) {
        // An empty result here is not an error: read stays false and the full query below takes
        // over.
        if (auto kept = EntryLoader::LoadPerfsFromRows(EntryRecordset(), ShowId, EventId, EventName, PerfEventId, EventNoOfContestants,
                                                       {&m_entries, EntryCnt})) {
            entries = std::move(*kept);
            read = true;
        }
    }
    if (withEntries && !read) {
        if (auto all = EntryLoader::LoadPerfs(ShowId, PerfEventId, EventNoOfContestants)) entries = std::move(*all);
        else failed = true;
    }
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        auto perf = std::make_shared<clsPerf>();
        perf->ShowId = ShowId;
        perf->PerfEventId = PerfEventId;
        perf->PerfId = ToInt(r.Value(QStringLiteral("PerfId")));
        perf->EventNoOfContestants = EventNoOfContestants;
        // The ids above must be set first, because GetPerf uses them to find its row.
        if (!perf->GetPerf()) failed = true;
        if (withEntries) {
            const auto found = entries.find(perf->PerfId);
            perf->TakeLoaded(found == entries.end() ? EntryLoader::Result{} : std::move(found->second));
            SetHandicapValues(*perf); // this event's table, also for the entries of its other gos
        }
        list.push_back(std::move(perf));
    });
    m_perfs = std::move(list);
    PerfCount = static_cast<int>(m_perfs.size()) - 1;
    return !failed;
}

// Without EventHandicaps the entries keep the value they have. Otherwise each gets the value of
// the first band that holds its TeamRating, or 0 when no band does, so an earlier value never
// survives.
void clsEvent::SetHandicapValues(EntryContainer& container)
{
    if (!EventHandicaps) return;
    const auto table = HandiCap();
    for (int i = 0; i <= container.EntryCnt; ++i) {
        const auto e = container.Entry(i);
        e->HandiCapVal = table->FindHandiCapVal(e->TeamRating);
    }
}

// Replaces the event's own entry list with the entries of one rotation. CalcRanking and ResPen
// work on that list, so they then cover only what was loaded here.
bool clsEvent::LoadSectionEntries(int iSectionId, int iSort)
{
    m_entries.clear(); // the previous list goes before the new one is read
    return TakeContainerEntries(EntryLoader::LoadEventRotation(ShowId, EventId, iSectionId, EventNoOfContestants, iSort));
}

// The perf counterpart of LoadSectionEntries. It asks with this event's own EventId, where
// BuildPerfs asks with the PerfEventId of the group.
bool clsEvent::LoadPerfEntries(int iPerfId, int iSort)
{
    m_entries.clear();
    return TakeContainerEntries(EntryLoader::LoadEventPerf(ShowId, EventId, iPerfId, EventNoOfContestants, iSort));
}

// The handicaps are set after TakeEntries, since they belong to the new entries, and also when the
// read failed, so whatever did arrive has its value. The outcome of the read is kept aside and
// returned last.
bool clsEvent::TakeContainerEntries(EntryLoader::Result loaded)
{
    const bool read = TakeEntries(std::move(loaded));
    if (EventHandicaps) {
        const auto table = HandiCap();
        for (const auto& e : m_entries) e->HandiCapVal = table->FindHandiCapVal(e->TeamRating);
    }
    return read;
}

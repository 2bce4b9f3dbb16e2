#include "model/EntryLoader.h"

#include "core/Connection.h"
#include "core/Module1.h"
#include "model/Codes.h"
#include "model/EngineOrder.h"
#include "model/EntryColumns.h"
#include "model/MemberKey.h"
#include "model/ModelSql.h"
#include "model/OwnGoRows.h"
#include "platform/Values.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

namespace EntryLoader {
namespace {

// ---------------------------------------------------------------------------------------------
// How the loaders differ, on purpose:
//
//                 rows from                      group rows by  open slots  key+rating  rank  event id
// event           own query, left joins (kept)   DisplayOrder   yes         yes         yes   the event's
// go              own query, named contestants   DisplayOrder   no          no          yes   the event's
// rotation        the event's kept rows,         EventDrawId    yes         yes         yes   the rotation's
//                 filtered and sorted in memory
// perf            own query over the perf group  EventDrawId    yes         yes         no    each row's
// event rotation  own query, inner join          DisplayOrder   yes         yes         yes   the event's
// (the event rotation is the event's own list of one rotation, clsEvent::LoadSectionEntries)
//
// Grouping by DisplayOrder: an entry begins at every change of DisplayOrder, except that entries
// without a display order (0) are told apart by their EventDrawId, so they are never merged.
// An open slot carries its entry's show, event and entry ids and EntryOrder = its 0-based index.
// Each loader reads every column of the tables in EntryColumns.h except those its lists there
// name, and the joined fields its profile below names; everything else stays blank.
// The rotations and the event's own perf entries read from the kept rows are, where the rows allow,
// copies of the event's entries built from the same rows (CopyWalk below): the same fields.
// ---------------------------------------------------------------------------------------------

enum class Group { ByDisplayOrder, ByEntryId };

using Names = ColumnTable::Names;

// Fields that come from other tables than the entry's own, by their name in the result.
struct Joined {
    bool carryOverFlag; // CarryOverCount: other entries of the show were carried over from it
    bool eventName;     // ShowEvents.EventName
    bool bio;           // Members.Bio (the first and last names every loader reads)
    bool horseName;     // Horses.HorseName into StockName
    bool perfDraw = false; // EventDraw.PerfDraw kept in the rows for the perfs built from them, not read
};

struct Profile {
    Group group;
    bool openSlots;
    bool keyAndRating;
    bool rank;
    bool eventIdFromRow;
    const Names& entryLeft; // EventDraw columns not read
    const Names& slotLeft;  // EventDrawContestants columns not read
    Joined joined;
};

enum class Kind { Event, Go, Rotation, Perf, EventRotation };

const Profile& ProfileOf(Kind kind)
{
    using namespace EntryColumns;
    static const Profile event{Group::ByDisplayOrder, true, true, true, false,
                               kNotLoadedByEvent, kSlotNotLoadedByEvent, {true, false, true, true, true}};
    static const Profile go{Group::ByDisplayOrder, false, false, true, false,
                            kNotLoadedByGo, kSlotNotLoadedByGo, {false, false, false, false}};
    static const Profile rotation{Group::ByEntryId, true, true, true, false,
                                  kNotLoadedByRotation, kSlotNotLoadedByRotation, {false, false, true, true}};
    static const Profile perf{Group::ByEntryId, true, true, false, true,
                              kNotLoadedByPerf, kSlotNotLoadedByPerf, {false, true, false, false}};
    static const Profile eventRotation{Group::ByDisplayOrder, true, true, true, false,
                                       kNotLoadedByEventRotation, kSlotNotLoadedByEvent, {true, false, true, false}};
    switch (kind) {
    case Kind::Event: return event;
    case Kind::Go: return go;
    case Kind::Rotation: return rotation;
    case Kind::Perf: return perf;
    case Kind::EventRotation: return eventRotation;
    }
    return event;
}

ColumnTable::Picked<clsEntry> EntryColumnsOf(const Profile& p) { return ColumnTable::Except(EntryColumns::EventDraw(), p.entryLeft); }
ColumnTable::Picked<clsContestant> SlotColumnsOf(const Profile& p) { return ColumnTable::Except(EntryColumns::Contestants(), p.slotLeft); }
ColumnTable::Picked<clsContestant> NamesOf(const Profile& p)
{
    return ColumnTable::Except(EntryColumns::MemberNames(), p.joined.bio ? Names{} : Names{"Bio"});
}

const char* SlotResultName(const ColumnTable::Column<clsContestant>& c)
{
    const char* alias = EntryColumns::SlotAlias(c.name);
    return alias ? alias : c.name;
}

// The select list of a profile over EventDraw, EventDrawContestants, Members (and Horses and the
// carry-over count where it reads them).
QString SelectList(const Profile& p)
{
    QStringList parts;
    if (p.joined.eventName) parts << QStringLiteral("ShowEvents.EventName as EventName");
    parts << ColumnTable::NameList(EntryColumnsOf(p), QStringLiteral("EventDraw"));
    parts << ColumnTable::NameList(SlotColumnsOf(p), QStringLiteral("EventDrawContestants"), &EntryColumns::SlotAlias);
    parts << ColumnTable::NameList(NamesOf(p), QStringLiteral("Members"));
    if (p.joined.horseName) parts << QStringLiteral("Horses.HorseName as HorseName");
    if (p.joined.carryOverFlag) parts << QStringLiteral("coalesce(co.CarryOverCount, 0) as CarryOverCount");
    if (p.joined.perfDraw) parts << QStringLiteral("EventDraw.PerfDraw as PerfDraw");
    return QStringLiteral("select ") + parts.join(QStringLiteral(", "));
}

// A profile's fields bound to the column positions of one result; columns it lacks are skipped.
struct Bound {
    std::vector<std::pair<int, const ColumnTable::Column<clsEntry>*>> entry;
    std::vector<std::pair<int, const ColumnTable::Column<clsContestant>*>> slot;
    int drawId = -1;
    int displayOrder = -1;
    int eventId = -1;
    int carryOverCount = -1;
    int eventName = -1;
    int horseName = -1;
};

Bound Bind(const Profile& p, const Recordset& rs)
{
    Bound b;
    for (const auto* c : EntryColumnsOf(p))
        if (const int i = rs.FieldIndex(QLatin1String(c->name)); i >= 0) b.entry.emplace_back(i, c);
    for (const auto* c : SlotColumnsOf(p))
        if (const int i = rs.FieldIndex(QLatin1String(SlotResultName(*c))); i >= 0) b.slot.emplace_back(i, c);
    for (const auto* c : NamesOf(p))
        if (const int i = rs.FieldIndex(QLatin1String(c->name)); i >= 0) b.slot.emplace_back(i, c);
    b.drawId = rs.FieldIndex(QStringLiteral("EventDrawId"));
    b.displayOrder = rs.FieldIndex(QStringLiteral("DisplayOrder"));
    b.eventId = rs.FieldIndex(QStringLiteral("EventId"));
    if (p.joined.carryOverFlag) b.carryOverCount = rs.FieldIndex(QStringLiteral("CarryOverCount"));
    if (p.joined.eventName) b.eventName = rs.FieldIndex(QStringLiteral("EventName"));
    if (p.joined.horseName) b.horseName = rs.FieldIndex(QStringLiteral("HorseName"));
    return b;
}

// The rows a walk reads: every row of the view, or the given view positions in their order.
struct Rows {
    Recordset& rs;
    const std::vector<int>* positions = nullptr;
    const std::vector<char>* blankSlots = nullptr; // per position: its contestant's fields read as Null
    size_t next = 0;
    bool BlankSlot() const { return blankSlots && (*blankSlots)[next] != 0; }
    void First()
    {
        next = 0;
        if (positions) rs.Move(positions->empty() ? rs.RecordCount() : positions->front());
        else rs.MoveFirst();
    }
    bool More() const { return positions ? next < positions->size() : !rs.Bof() && !rs.Eof(); }
    void Next()
    {
        if (!positions) return rs.MoveNext();
        ++next;
        if (next < positions->size()) rs.Move((*positions)[next]);
    }
};

// A slot takes its entry's keys.
void TakeKeys(clsContestant& c, const clsEntry& e)
{
    c.ShowId = e.ShowId;
    c.EventId = e.EventId;
    c.EventDrawId = e.EventDrawId;
}

// The open slots after those built, up to the event's number: the entry's keys and the slot's order.
void AppendOpenSlots(const clsEntry& e, int slotCount, std::vector<std::shared_ptr<clsContestant>>& built)
{
    for (int k = static_cast<int>(built.size()); k < slotCount; ++k) {
        auto c = std::make_shared<clsContestant>();
        TakeKeys(*c, e);
        c->EntryOrder = k;
        built.push_back(std::move(c));
    }
}

// What every loader sets on an entry once its fields are in: the handicap as a whole number, the
// event id unless the row gives it, the rank (a new one at each change of time or head count, in
// the rows' order) where the profile ranks, and a team rating to be summed over the slots.
struct EntryHead {
    const Profile& p;
    int eventId;
    int rank = 0;
    double rankTime = 0.0;
    int rankPenned = 0;

    void Settle(clsEntry& e)
    {
        e.HandiCap = Values::CInt(e.HandiCap);
        if (!p.eventIdFromRow) e.EventId = eventId;
        if (p.rank) {
            if (e.FinalTime != rankTime || e.NoPenned != rankPenned) {
                ++rank;
                rankTime = e.FinalTime;
                rankPenned = e.NoPenned;
            }
            e.Rank = rank;
        }
        e.TeamRating = 0.0;
    }
};

// The walk itself. A result without entry ids (the runner's fallback for a failed query) is empty.
Result Walk(Kind kind, Recordset& rs, qint64 showId, int eventId, int slotCount, const std::vector<int>* positions = nullptr,
            const std::vector<char>* blankSlots = nullptr)
{
    const Profile& p = ProfileOf(kind);
    const Bound b = Bind(p, rs);
    Result out;
    if (b.drawId < 0 || (p.group == Group::ByDisplayOrder && b.displayOrder < 0)) return out;
    out.Entries.reserve(positions ? positions->size() : static_cast<size_t>(rs.RecordCount()));
    Rows rows{rs, positions, blankSlots};

    std::vector<MemberKeySlot> key;
    clsEntry* cur = nullptr;
    int slot = 0;
    std::optional<std::pair<int, int>> previous; // the group key of the previous row
    EntryHead head{p, eventId};

    auto finish = [&](clsEntry& e) {
        if (p.openSlots) {
            for (int k = e.ContCnt + 1; k < slotCount; ++k) {
                e.AddContestant(k);
                const auto c = e.Contestants(k);
                TakeKeys(*c, e);
                c->EntryOrder = k;
                key.push_back({});
            }
        }
        if (p.keyAndRating) e.MemberKey = BuildMemberKey(std::move(key));
        key.clear();
    };

    for (rows.First(); rows.More(); rows.Next()) {
        const int drawId = rs.IntValue(b.drawId);
        std::pair<int, int> group{drawId, 0};
        if (p.group == Group::ByDisplayOrder) {
            const int order = rs.IntValue(b.displayOrder);
            group = {order, order == 0 ? drawId : 0};
        }
        if (b.eventId >= 0) out.LastEventId = rs.IntValue(b.eventId);

        if (!cur || group != *previous) {
            if (cur) finish(*cur);
            auto e = std::make_shared<clsEntry>();
            e->ShowId = showId;
            e->EventId = eventId;
            for (const auto& [column, c] : b.entry) ColumnTable::Read(*c, *e, rs, column);
            if (b.carryOverCount >= 0) e->HasCarryOvers = rs.IntValue(b.carryOverCount) > 0;
            if (b.eventName >= 0) e->EventName = rs.Text(b.eventName);
            head.Settle(*e);
            e->AddContestant(0);
            slot = 0;
            cur = e.get();
            out.Entries.push_back(std::move(e));
        } else {
            cur->AddContestant(++slot);
        }
        previous = group;

        const auto c = cur->Contestants(slot);
        c->ShowId = cur->ShowId;
        c->EventId = cur->EventId;
        c->EventDrawId = drawId;
        if (rows.BlankSlot())
            for (const auto& [column, col] : b.slot) ColumnTable::Read(*col, *c, QVariant());
        else
            for (const auto& [column, col] : b.slot) ColumnTable::Read(*col, *c, rs, column);
        if (b.horseName >= 0) c->StockName = rs.Text(b.horseName);
        if (p.keyAndRating) {
            cur->TeamRating += c->MemberRating;
            key.push_back({c->MemberId(), c->StockId, c->StockTypeId, c->Description});
        }
    }
    if (cur) finish(*cur);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The rotations and the event's own perf entries as copies of the event's entries. A copy takes
// from the event's entry what the event's walk read from the same rows, blanks what the other
// loader does not read, reads from the row what only it reads, and ranks and pads as its walk
// does. The rows must show that each event entry was built from exactly its own rows: an entry of
// rows of two ids (a shared display order), an id in two entries, a list that is not the rows',
// or slots that cannot be matched to rows by their order, and the walk runs instead.
// ---------------------------------------------------------------------------------------------

// The event's entries by id, each with its number of kept rows.
class EventIndex {
public:
    struct Found {
        clsEntry* entry = nullptr;
        int rows = 0;
    };

    EventIndex(const LoadedEntries& loaded, Recordset& rows)
    {
        const int drawField = rows.FieldIndex(QStringLiteral("EventDrawId"));
        if (!loaded.Entries || drawField < 0 || loaded.Count + 1 > static_cast<int>(loaded.Entries->size())) return;
        m_byId.reserve(static_cast<size_t>(loaded.Count) + 1);
        for (int i = 0; i <= loaded.Count; ++i) {
            clsEntry* e = (*loaded.Entries)[static_cast<size_t>(i)].get();
            if (!e || !e->HasContestantList()) return;
            for (int k = 0; k <= e->ContCnt; ++k)
                if (e->Contestants(k)->EventDrawId != e->EventDrawId) return;
            if (!m_byId.emplace(e->EventDrawId, Found{e, 0}).second) return;
        }
        for (rows.MoveFirst(); !rows.Bof() && !rows.Eof(); rows.MoveNext()) {
            const auto found = m_byId.find(rows.IntValue(drawField));
            if (found == m_byId.end()) return;
            ++found->second.rows;
        }
        for (const auto& [id, found] : m_byId)
            if (found.rows == 0) return;
        m_usable = true;
    }

    bool Usable() const { return m_usable; }
    const Found* Of(int drawId) const
    {
        const auto found = m_byId.find(drawId);
        return found == m_byId.end() ? nullptr : &found->second;
    }

private:
    std::unordered_map<int, Found> m_byId;
    bool m_usable = false;
};

// An entry's fields copied member by member, typed once for all the entries of a copy.
template <class Row> struct MemberCopies {
    std::vector<int Row::*> ints;
    std::vector<bool Row::*> bools;
    std::vector<double Row::*> doubles;
    std::vector<QString Row::*> texts;
    std::vector<qint64 Row::*> longs;
    std::vector<const ColumnTable::Column<Row>*> others; // no member: copied through their value

    void Add(const ColumnTable::Column<Row>& c)
    {
        std::visit(
            [&](auto m) {
                using M = decltype(m);
                if constexpr (std::is_same_v<M, int Row::*>) ints.push_back(m);
                else if constexpr (std::is_same_v<M, bool Row::*>) bools.push_back(m);
                else if constexpr (std::is_same_v<M, double Row::*>) doubles.push_back(m);
                else if constexpr (std::is_same_v<M, QString Row::*>) texts.push_back(m);
                else if constexpr (std::is_same_v<M, qint64 Row::*>) longs.push_back(m);
                else others.push_back(&c);
            },
            c.member);
    }
    void Copy(const Row& from, Row& to) const
    {
        for (auto m : ints) to.*m = from.*m;
        for (auto m : bools) to.*m = from.*m;
        for (auto m : doubles) to.*m = from.*m;
        for (auto m : texts) to.*m = from.*m;
        for (auto m : longs) to.*m = from.*m;
        for (const auto* c : others) ColumnTable::Copy(*c, from, to);
    }
};

// What a copy takes from where, for one loader over the event's rows; !ok when the event's walk
// did not read something the loader takes from a slot. One plan serves every list of the rows.
struct CopyPlan {
    const Profile& p;
    Bound b;
    int orderField = -1;
    MemberCopies<clsEntry> fromEntry;
    std::vector<std::pair<int, const ColumnTable::Column<clsEntry>*>> fromRow;
    std::vector<const ColumnTable::Column<clsContestant>*> slotBlank;
    bool carryOverFlag = false;
    bool stockName = false;
    bool memberKey = false;
    bool ok = true;

    CopyPlan(Kind kind, const Recordset& rs) : p(ProfileOf(kind)), b(Bind(p, rs))
    {
        orderField = rs.FieldIndex(QStringLiteral("EntryOrder"));
        const Bound event = Bind(ProfileOf(Kind::Event), rs);
        auto readByEvent = [&](const auto& list, const auto* column) {
            return std::any_of(list.begin(), list.end(), [&](const auto& bound) { return bound.second == column; });
        };
        for (const auto& [field, c] : b.entry) {
            if (readByEvent(event.entry, c)) fromEntry.Add(*c);
            else fromRow.emplace_back(field, c);
        }
        for (const auto& bound : b.slot) ok = ok && readByEvent(event.slot, bound.second);
        const auto blankUnlessRead = [&](const ColumnTable::Table<clsContestant>& table) {
            for (const auto& c : table)
                if (!ColumnTable::Named(EntryColumns::kKeys, c.name) && !readByEvent(b.slot, &c)) slotBlank.push_back(&c);
        };
        blankUnlessRead(EntryColumns::Contestants());
        blankUnlessRead(EntryColumns::MemberNames());
        carryOverFlag = b.carryOverCount >= 0;
        ok = ok && (!carryOverFlag || event.carryOverCount >= 0);
        stockName = b.horseName >= 0;
        ok = ok && (!stockName || event.horseName >= 0);
        // The team key is the event's when both build it from the same slot fields.
        memberKey = p.keyAndRating;
        for (const char* name : {"MemberId", "StockId", "StockTypeId", "Description"}) {
            const auto* c = ColumnTable::Find(EntryColumns::Contestants(), name);
            ok = ok && (!memberKey || (readByEvent(b.slot, c) && readByEvent(event.slot, c)));
        }
        ok = ok && b.drawId >= 0 && orderField >= 0 && p.group == Group::ByEntryId && p.openSlots;
    }
};

// The walk's result over the given rows, copied from the event's entries; empty when a group of
// rows is not one event entry's rows in its slots' order.
std::optional<Result> CopyWalk(const CopyPlan& plan, Recordset& rs, const std::vector<int>& positions, const EventIndex& from,
                               qint64 showId, int eventId, int slotCount)
{
    const Profile& p = plan.p;
    const Bound& b = plan.b;
    if (!plan.ok || !from.Usable()) return std::nullopt;
    Result out;
    out.Copied = true;
    out.Entries.reserve(positions.size());
    EntryHead head{p, eventId};
    for (size_t at = 0; at < positions.size();) {
        rs.Move(positions[at]);
        const int drawId = rs.IntValue(b.drawId);
        const EventIndex::Found* found = from.Of(drawId);
        if (!found) return std::nullopt;
        clsEntry& source = *found->entry;
        const int rows = found->rows;
        if (source.ContCnt != std::max(rows, slotCount) - 1) return std::nullopt;

        auto e = std::make_shared<clsEntry>();
        e->ShowId = showId;
        e->EventId = eventId;
        plan.fromEntry.Copy(source, *e);
        for (const auto& [field, c] : plan.fromRow) ColumnTable::Read(*c, *e, rs, field);
        if (plan.carryOverFlag) e->HasCarryOvers = source.HasCarryOvers;
        if (b.eventName >= 0) e->EventName = rs.Text(b.eventName);
        head.Settle(*e);

        // The group's rows are the entry's slots in order: each slot order read once among them.
        std::vector<std::shared_ptr<clsContestant>> built;
        built.reserve(static_cast<size_t>(std::max(rows, slotCount)));
        int previousOrder = 0;
        for (int slot = 0; slot < rows; ++slot, ++at) {
            if (at >= positions.size()) return std::nullopt;
            if (slot > 0) rs.Move(positions[at]);
            const int order = rs.IntValue(plan.orderField);
            const clsContestant& c = *source.Contestants(slot);
            if (rs.IntValue(b.drawId) != drawId || c.EntryOrder != order || (slot > 0 && order <= previousOrder)) return std::nullopt;
            previousOrder = order;
            if (b.eventId >= 0) out.LastEventId = rs.IntValue(b.eventId);
            auto to = std::make_shared<clsContestant>(c);
            for (const auto* col : plan.slotBlank) ColumnTable::Reset(*col, *to);
            if (!plan.stockName) to->StockName.clear();
            to->DisplayOrder = 0;
            to->EventName.clear();
            to->ShowId = e->ShowId;
            to->EventId = e->EventId;
            to->EventDrawId = drawId;
            if (p.keyAndRating) e->TeamRating += to->MemberRating;
            built.push_back(std::move(to));
        }
        AppendOpenSlots(*e, slotCount, built);
        e->TakeContestants(std::move(built));
        if (plan.memberKey) e->MemberKey = source.MemberKey;
        out.Entries.push_back(std::move(e));
    }
    return out;
}

// The number of the show's entries carried over from each entry of the event, as one grouped
// join instead of a count per entry. Binds show id and event id.
const QString kCarryOverJoin = QStringLiteral(
    " left join (select CarryOver as CarryOverSource, count(*) as CarryOverCount from EventDraw "
    "where RaceId = ? and CarryOverEvent = ? group by CarryOver) co on co.CarryOverSource = EventDraw.EventDrawId");

const QString kContestantsOn = QStringLiteral(
    " on EventDrawContestants.RaceId = EventDraw.RaceId and EventDrawContestants.EventId = EventDraw.EventId "
    "and EventDrawContestants.EventDrawId = EventDraw.EventDrawId"
    " left join Members on Members.MemberId = EventDrawContestants.MemberId");

using OrderKeys = std::span<const EngineOrder::Key>;
constexpr EngineOrder::Key kById{"EventDraw.EventDrawId", "EventDrawId"};
constexpr EngineOrder::Key kBySlot{"EventDrawContestants.EntryOrder", "EntryOrder"};
constexpr EngineOrder::Key kByDraw{"EventDraw.DrawNumber", "DrawNumber"};
// Valid runs first, head penned, final time.
constexpr EngineOrder::Key kByResult[] = {{"EventDraw.RunStatus", "RunStatus", true}, {"EventDraw.NoPenned", "NoPenned", true},
                                          {"EventDraw.FinalTime", "FinalTime"}, kById, kBySlot};
constexpr EngineOrder::Key kByDrawOrder[] = {kByDraw, kById, kBySlot};

// Sort codes of the event's loaders, where they order by plain columns; empty for the others. Codes
// without an order take the rows as stored; the entry id before the slot order keeps one entry's
// rows together where display orders repeat.
OrderKeys EventOrderKeys(int iSort)
{
    static constexpr EngineOrder::Key asEntered[] = {{"EventDraw.DisplayOrder", "DisplayOrder"}, kById, kBySlot};
    static constexpr EngineOrder::Key ownThenCarryOver[] = {{"EventDraw.CarryOver", "CarryOver"}, kByDraw,
                                                            {"EventDraw.DisplayOrder", "DisplayOrder"},
                                                            {"EventDraw.LateEntry", "LateEntry", true}, kById, kBySlot};
    static constexpr EngineOrder::Key drawDescending[] = {{"EventDraw.DrawNumber", "DrawNumber", true}, kById, kBySlot};
    static constexpr EngineOrder::Key ownThenCarryOverId[] = {{"EventDraw.CarryOver", "CarryOver"}, kByDraw, kById, kBySlot};
    switch (iSort) {
    case SortDraw: return kByDrawOrder;
    case SortAsEntered: return asEntered;
    case SortResults: return kByResult;
    case SortOwnThenCarryOver: return ownThenCarryOver;
    case SortDrawDescending: return drawDescending;
    case SortOwnThenCarryOverId: return ownThenCarryOverId;
    default: return {};
    }
}

QString EventOrder(int iSort, bool rotationOfEvent)
{
    if (const OrderKeys keys = EventOrderKeys(iSort); !keys.empty()) return EngineOrder::OrderBy(keys);
    if (iSort == SortAveragedResults && !rotationOfEvent)
        return QStringLiteral(" order by EventDraw.RunStatus desc, EventDraw.NoPenned desc, "
                              "EventDraw.FinalTime + EventDraw.AllHandicap asc, EventDraw.EventDrawId asc, "
                              "EventDrawContestants.EntryOrder asc");
    return QStringLiteral(" order by EventDraw.rowid, EventDrawContestants.EntryOrder");
}

// The rotation's sort texts over the kept rows; other codes keep the order the rows have.
QString RotationSort(int iSort)
{
    switch (iSort) {
    case SortDraw:
    case SortOwnThenCarryOverId: return QStringLiteral("sectiondraw asc, eventdrawid asc, entryorder asc");
    case SortAsEntered: return QStringLiteral("displayorder asc, eventdrawid asc, entryorder asc");
    case SortResults: return QStringLiteral("runstatus desc, noPenned desc, Finaltime asc, eventdrawid asc, entryorder asc");
    case SortOwnThenCarryOver: return QStringLiteral("CarryOver asc, DrawNumber asc, displayorder asc, lateentry desc, entryorder asc");
    case SortDrawDescending: return QStringLiteral("drawnumber desc, eventdrawid asc, entryorder asc, sectiondraw asc");
    default: return QString();
    }
}

// Positions of the view's rows, bucketed by the value of one column, in the view's order.
std::map<int, std::vector<int>> Buckets(Recordset& rs, const char* column)
{
    std::map<int, std::vector<int>> out;
    const int field = rs.FieldIndex(QLatin1String(column));
    if (field < 0) return out;
    int pos = 0;
    for (rs.MoveFirst(); !rs.Bof() && !rs.Eof(); rs.MoveNext()) out[rs.IntValue(field)].push_back(pos++);
    return out;
}

const Profile& Of(Kind kind) { return ProfileOf(kind); }

} // namespace

Statement EventStatement(int iSort)
{
    const OrderKeys keys = EventOrderKeys(iSort);
    return {SelectList(Of(Kind::Event)) + QStringLiteral(" from EventDraw left join EventDrawContestants") + kContestantsOn
                + QStringLiteral(" left join Horses on Horses.HorseId = EventDrawContestants.StockId "
                                 "and Horses.MemberId = EventDrawContestants.MemberId")
                + kCarryOverJoin + QStringLiteral(" where EventDraw.RaceId = ? and EventDraw.EventId = ?")
                + (keys.empty() ? EventOrder(iSort, false) : QString()),
            keys};
}

QString EventSql(int iSort)
{
    const Statement st = EventStatement(iSort);
    return st.sql + (st.order.empty() ? QString() : EngineOrder::OrderBy(st.order));
}

QVariantList EventSqlValues(qint64 showId, int eventId) { return {showId, eventId, showId, eventId}; }

Result LoadEvent(qint64 showId, int eventId, int slotCount, int iSort, Recordset& rows)
{
    rows = Recordset(); // the previous rows go before the new ones are read
    bool failed = false;
    const Statement st = EventStatement(iSort);
    rows = EngineOrder::Query(st.sql, EventSqlValues(showId, eventId), st.order, failed);
    if (rows.FieldIndex(QStringLiteral("EventDrawId")) < 0) rows = Recordset(); // a failed query keeps no rows
    Result out = Walk(Kind::Event, rows, showId, eventId, slotCount);
    out.ReadFailed = failed;
    return out;
}

namespace {

// The go's rows: every entry of the go, each with its named contestants; an entry of open slots
// only, or of none, comes as one row without a contestant, so its run still ranks.
const QString kGoSlots = QStringLiteral(
    " from EventDraw left join EventDrawContestants on EventDrawContestants.RaceId = EventDraw.RaceId "
    "and EventDrawContestants.EventId = EventDraw.EventId "
    "and EventDrawContestants.EventDrawId = EventDraw.EventDrawId "
    "and exists (select 1 from Members m where m.MemberId = EventDrawContestants.MemberId) "
    "left join Members on Members.MemberId = EventDrawContestants.MemberId "
    "where EventDraw.RaceId = ? and EventDraw.EventId = ? and EventDraw.GoEventDrawId");
// A go's entries are those whose go link the followed event also holds.
const QString kFollowedLink = QStringLiteral(" in (select GoEventDrawId from EventDraw where RaceId = ? and EventId = ?)");
const QString kGoRows = kGoSlots + kFollowedLink;
// Followed by itself, a go link occurs in the event exactly when it is there at all.
const QString kOwnGoRows = kGoSlots + QStringLiteral(" is not null");

} // namespace

OrderKeys GoOrderKeys(int iSort)
{
    return iSort == SortDraw ? OrderKeys(kByDrawOrder) : OrderKeys(kByResult);
}

Statement GoStatement(int iSort) { return {SelectList(Of(Kind::Go)) + kGoRows, GoOrderKeys(iSort)}; }

QVariantList GoSqlValues(qint64 showId, int eventId, int followedEventId) { return {showId, eventId, showId, followedEventId}; }

namespace {
// A go's rows read in that order and walked into its entries.
Result WalkGo(const Statement& st, qint64 showId, int eventId, int followedEventId)
{
    bool failed = false;
    Recordset rs = EngineOrder::Query(st.sql, GoSqlValues(showId, eventId, followedEventId), st.order, failed);
    Result out = Walk(Kind::Go, rs, showId, eventId, 0);
    out.ReadFailed = failed;
    return out;
}
} // namespace

Result LoadGo(qint64 showId, int eventId, int followedEventId, int iSort)
{
    return WalkGo(GoStatement(iSort), showId, eventId, followedEventId);
}

Result LoadGoRuns(qint64 showId, int eventId, int followedEventId, int iSort)
{
    // One row per entry in place of one per named contestant: the go's order less its slot key
    // orders the entries as the go's rows do, and the walk groups and ranks them the same way.
    const OrderKeys keys = GoOrderKeys(iSort);
    const Statement runs{QStringLiteral("select ") + ColumnTable::NameList(EntryColumnsOf(Of(Kind::Go)), QStringLiteral("EventDraw"))
                             + QStringLiteral(" from EventDraw where EventDraw.RaceId = ? and EventDraw.EventId = ? "
                                              "and EventDraw.GoEventDrawId")
                             + kFollowedLink,
                         keys.first(keys.size() - 1)};
    return WalkGo(runs, showId, eventId, followedEventId);
}

namespace {
// The go's own rows, order and named contestants, without their fields, found among the kept rows
// by their entry and slot order; an entry's first row stands for its entry alone. A key kept twice
// could be either row: then there is no order, and the go is read whole.
std::optional<OwnGoRows::Order> OrderOfQuery(Recordset& rows, int drawField, int orderField, qint64 showId, int eventId, int iSort)
{
    std::map<std::pair<int, qint64>, int> slotAt;
    std::map<int, int> entryAt;
    bool twice = false;
    int pos = 0;
    for (rows.MoveFirst(); !rows.Bof() && !rows.Eof(); rows.MoveNext(), ++pos) {
        const int drawId = rows.IntValue(drawField);
        entryAt.emplace(drawId, pos);
        if (!rows.Value(orderField).isNull())
            twice = !slotAt.emplace(std::pair{drawId, rows.LongValue(orderField)}, pos).second || twice;
    }
    Recordset keys = ModelSql::Query(QStringLiteral("select EventDraw.EventDrawId as EventDrawId, "
                                                    "EventDrawContestants.EntryOrder as EntryOrder, "
                                                    "EventDrawContestants.EventDrawId as SlotOf")
                                         + kOwnGoRows + EngineOrder::OrderBy(GoOrderKeys(iSort)),
                                     {showId, eventId});
    if (twice || keys.FieldIndex(QStringLiteral("SlotOf")) != 2) return std::nullopt;
    OwnGoRows::Order read;
    read.positions.reserve(static_cast<size_t>(keys.RecordCount()));
    read.blank.reserve(static_cast<size_t>(keys.RecordCount()));
    for (keys.MoveFirst(); !keys.Bof() && !keys.Eof(); keys.MoveNext()) {
        const int drawId = keys.IntValue(0);
        const bool named = !keys.Value(2).isNull();
        if (named && keys.Value(1).isNull()) return std::nullopt;
        const auto slot = named ? slotAt.find({drawId, keys.LongValue(1)}) : slotAt.end();
        const auto entry = entryAt.find(drawId);
        if (named ? slot == slotAt.end() : entry == entryAt.end()) return std::nullopt;
        read.positions.push_back(named ? slot->second : entry->second);
        read.blank.push_back(named ? 0 : 1);
    }
    return read;
}
} // namespace

std::optional<Result> LoadOwnGoFromRows(Recordset& rows, qint64 showId, int eventId, int iSort)
{
    const int drawField = rows.FieldIndex(QStringLiteral("EventDrawId"));
    const int orderField = rows.FieldIndex(QStringLiteral("EntryOrder"));
    if (drawField < 0 || orderField < 0 || rows.FieldIndex(QStringLiteral("DisplayOrder")) < 0) return std::nullopt;
    const QString filter = rows.Filter();
    if (!filter.isEmpty()) rows.SetFilter(QString());
    // The go's rows and order from the kept rows' own values where they vouch for them, else from
    // the order query.
    std::optional<OwnGoRows::Order> order =
        OwnGoRows::FromRows(rows, showId, eventId, GoOrderKeys(iSort), Connection::EngineOf(Module1::Db()) == Engine::PostgreSQL);
    if (!order) order = OrderOfQuery(rows, drawField, orderField, showId, eventId, iSort);
    std::optional<Result> out;
    if (order) out = Walk(Kind::Go, rows, showId, eventId, 0, &order->positions, &order->blank);
    if (!filter.isEmpty()) rows.SetFilter(filter);
    rows.Move(rows.RecordCount()); // after the last row, as the event's own walk left it
    return out;
}

Result LoadRotation(Recordset& rows, qint64 showId, int eventId, int sectionId, int slotCount, int iSort)
{
    rows.SetFilter(QStringLiteral("sectionid = ") + QString::number(sectionId));
    const QString sort = RotationSort(iSort);
    if (!sort.isEmpty()) rows.SetSort(sort);
    return Walk(Kind::Rotation, rows, showId, eventId, slotCount);
}

std::map<int, Result> LoadRotations(Recordset& rows, qint64 showId, int eventId, int slotCount, int iSort, const LoadedEntries& event)
{
    // Rows without filter or sort have served no rotation since LoadEntries built the list from them.
    const bool asLoaded = event.Entries && rows.Filter().isEmpty() && rows.Sort().isEmpty();
    rows.SetFilter(QString());
    const QString sort = RotationSort(iSort);
    if (!sort.isEmpty()) rows.SetSort(sort);
    const auto buckets = Buckets(rows, "SectionId");
    std::map<int, Result> out;
    if (asLoaded && !sort.isEmpty()) {
        const EventIndex from(event, rows);
        const CopyPlan plan(Kind::Rotation, rows);
        for (const auto& [sectionId, positions] : buckets) {
            auto copied = CopyWalk(plan, rows, positions, from, showId, eventId, slotCount);
            if (!copied) {
                out.clear();
                break;
            }
            out[sectionId] = std::move(*copied);
        }
        if (out.size() == buckets.size()) return out;
    }
    for (const auto& [sectionId, positions] : buckets) out[sectionId] = Walk(Kind::Rotation, rows, showId, eventId, slotCount, &positions);
    return out;
}

namespace {

// The perf group's rows (one perf's, or all of them), in the perf query's order.
Recordset PerfRows(bool& failed, qint64 showId, int perfEventId, const int* perfId)
{
    QVariantList values{showId, perfEventId};
    if (perfId) values << *perfId;
    return ModelSql::Query(
        SelectList(Of(Kind::Perf))
            + QStringLiteral(" from ShowEvents inner join EventDraw on EventDraw.RaceId = ShowEvents.RaceId "
                             "and EventDraw.EventId = ShowEvents.EventId inner join EventDrawContestants")
            + kContestantsOn + QStringLiteral(" where EventDraw.RaceId = ? and EventDraw.PerfEventId = ?")
            + (perfId ? QStringLiteral(" and EventDraw.PerfId = ?") : QString())
            // Undrawn entries (no perf draw stored) first on either engine.
            + QStringLiteral(" order by EventDraw.PerfDraw asc nulls first, EventDraw.DrawNumber nulls first, "
                             "EventDraw.DisplayOrder asc nulls first, EventDraw.EventDrawId, "
                             "EventDrawContestants.EntryOrder asc"),
        values, failed);
}

// The perf query's order keys of a row: PerfDraw, DrawNumber, DisplayOrder, EventDrawId, EntryOrder,
// Null first as the query has it.
constexpr int kPerfKeys = 5;
using PerfKey = std::array<qint64, kPerfKeys>;

// Where the perf order's keys and the perf group's columns are in a read: the first `keys` of the
// order's keys (an entry's read has no slot order). Empty when one is missing.
struct PerfFields {
    std::array<int, kPerfKeys> keys{};
    int group = -1, perf = -1;
};
std::optional<PerfFields> PerfFieldsOf(const Recordset& rows, int keys)
{
    static const char* const names[kPerfKeys] = {"PerfDraw", "DrawNumber", "DisplayOrder", "EventDrawId", "EntryOrder"};
    PerfFields out;
    for (int k = 0; k < keys; ++k)
        if ((out.keys[std::size_t(k)] = rows.FieldIndex(QLatin1String(names[k]))) < 0) return std::nullopt;
    out.group = rows.FieldIndex(QStringLiteral("PerfEventId"));
    out.perf = rows.FieldIndex(QStringLiteral("PerfId"));
    if (out.group < 0 || out.perf < 0) return std::nullopt;
    return out;
}
// The first `keys` keys of the current row; a NULL sorts first.
void ReadPerfKeys(const Recordset& rows, const PerfFields& f, int keys, PerfKey& out)
{
    for (int k = 0; k < keys; ++k) {
        const int field = f.keys[std::size_t(k)];
        out[std::size_t(k)] = rows.IsNull(field) ? std::numeric_limits<qint64>::min() : rows.LongValue(field);
    }
}

// One perf's rows of a recordset in the perf query's order, with the key of each entry they make
// (its first row's key), one per entry as the walk groups them.
struct PerfOrder {
    std::vector<int> positions;
    std::vector<PerfKey> entryKeys;
};

// The rows of the perf group by perf, in the perf query's order; empty when the rows lack a column
// the order needs. An entry without contestant rows is in no perf, as the query's inner join has it.
std::optional<std::map<int, PerfOrder>> PerfOrders(Recordset& rows, int perfEventId)
{
    const std::optional<PerfFields> f = PerfFieldsOf(rows, kPerfKeys);
    if (!f) return std::nullopt;
    struct Place {
        int perf;
        PerfKey keys;
        int position;
    };
    std::vector<Place> places;
    places.reserve(static_cast<size_t>(rows.RecordCount()));
    int pos = 0;
    for (rows.MoveFirst(); !rows.Bof() && !rows.Eof(); rows.MoveNext(), ++pos) {
        if (rows.IntValue(f->group) != perfEventId || rows.IsNull(f->keys[kPerfKeys - 1])) continue;
        Place place{rows.IntValue(f->perf), {}, pos};
        ReadPerfKeys(rows, *f, kPerfKeys, place.keys);
        places.push_back(place);
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.keys < b.keys; });
    std::map<int, PerfOrder> out;
    for (const Place& place : places) {
        PerfOrder& perf = out[place.perf];
        if (perf.entryKeys.empty() || perf.entryKeys.back()[3] != place.keys[3]) perf.entryKeys.push_back(place.keys);
        perf.positions.push_back(place.position);
    }
    return out;
}

// The other events' entries of the perf group, read as the perf query would give them but without
// repeating an entry's columns on each of its slot rows: one row per entry, one narrow row per slot
// (its entry's id beside the slot's columns and names), put together here. What the joined rows
// drop, these drop too: an entry without slot rows, or of an event without its own row.
const QString kTheirEntries = QStringLiteral(" where EventDraw.RaceId = ? and EventDraw.PerfEventId = ? and EventDraw.EventId <> ?");

struct TheirRows {
    Recordset entries;
    Recordset slotRows;
};

TheirRows ReadTheirRows(bool& failed, qint64 showId, int perfEventId, int exceptEventId)
{
    const Profile& p = Of(Kind::Perf);
    const QVariantList values{showId, perfEventId, exceptEventId};
    TheirRows out;
    out.entries = ModelSql::Query(QStringLiteral("select ShowEvents.EventName as EventName, ")
                                      + ColumnTable::NameList(EntryColumnsOf(p), QStringLiteral("EventDraw"))
                                      + QStringLiteral(" from ShowEvents inner join EventDraw on EventDraw.RaceId = ShowEvents.RaceId "
                                                       "and EventDraw.EventId = ShowEvents.EventId")
                                      + kTheirEntries,
                                  values, failed);
    if (out.entries.RecordCount() == 0) return out; // no other event's entry: no slot to read
    out.slotRows = ModelSql::Query(QStringLiteral("select EventDraw.EventDrawId as SlotOf, ")
                                    + ColumnTable::NameList(SlotColumnsOf(p), QStringLiteral("EventDrawContestants"), &EntryColumns::SlotAlias)
                                    + QStringLiteral(", ") + ColumnTable::NameList(NamesOf(p), QStringLiteral("Members"))
                                    + QStringLiteral(" from EventDraw inner join EventDrawContestants") + kContestantsOn + kTheirEntries,
                                values, failed);
    return out;
}

// One perf's entries of the other events, in the perf query's order, with each entry's order key.
struct TheirPerf {
    Result list;
    std::vector<PerfKey> keys;
};

// The perf walk's entries built from the two reads, by perf; empty when a read lacks a column or an
// entry id occurs twice (the joined rows could not be told apart then).
std::optional<std::map<int, TheirPerf>> TheirPerfs(TheirRows& rows, qint64 showId, int perfEventId, int slotCount)
{
    const Profile& p = Of(Kind::Perf);
    Recordset& er = rows.entries;
    Recordset& sr = rows.slotRows;
    const Bound be = Bind(p, er);
    const Bound bs = Bind(p, sr);
    const std::optional<PerfFields> f = PerfFieldsOf(er, kPerfKeys - 1);
    const int slotOf = sr.FieldIndex(QStringLiteral("SlotOf"));
    const int orderField = sr.FieldIndex(QStringLiteral("EntryOrder"));
    if (be.drawId >= 0 && er.RecordCount() == 0) return std::map<int, TheirPerf>{};
    if (be.drawId < 0 || !f || slotOf < 0 || orderField < 0) return std::nullopt;

    std::unordered_map<int, int> entryAt;
    entryAt.reserve(static_cast<size_t>(er.RecordCount()));
    int pos = 0;
    for (er.MoveFirst(); !er.Bof() && !er.Eof(); er.MoveNext(), ++pos)
        if (!entryAt.emplace(er.IntValue(be.drawId), pos).second) return std::nullopt;

    // Each entry's slot rows in slot order (a slot without an order is in no perf, as PerfOrders has it).
    struct Slot {
        int entry;
        qint64 order;
        int position;
    };
    std::vector<Slot> held;
    held.reserve(static_cast<size_t>(sr.RecordCount()));
    pos = 0;
    for (sr.MoveFirst(); !sr.Bof() && !sr.Eof(); sr.MoveNext(), ++pos) {
        if (sr.IsNull(orderField)) continue;
        const auto found = entryAt.find(sr.IntValue(slotOf));
        if (found != entryAt.end()) held.push_back({found->second, sr.LongValue(orderField), pos});
    }
    std::stable_sort(held.begin(), held.end(),
                     [](const Slot& a, const Slot& b) { return a.entry != b.entry ? a.entry < b.entry : a.order < b.order; });

    struct Place {
        int perf;
        PerfKey key;
        size_t first, end; // its slot rows in held
    };
    std::vector<Place> places;
    for (size_t i = 0; i < held.size();) {
        size_t end = i;
        while (end < held.size() && held[end].entry == held[i].entry) ++end;
        er.Move(held[i].entry);
        if (er.IntValue(f->group) == perfEventId) {
            Place place{er.IntValue(f->perf), {}, i, end};
            ReadPerfKeys(er, *f, kPerfKeys - 1, place.key);
            place.key[kPerfKeys - 1] = held[i].order;
            places.push_back(place);
        }
        i = end;
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.key < b.key; });

    std::map<int, TheirPerf> out;
    EntryHead head{p, 0};
    for (const Place& place : places) {
        TheirPerf& perf = out[place.perf];
        er.Move(held[place.first].entry);
        auto e = std::make_shared<clsEntry>();
        e->ShowId = showId;
        for (const auto& [field, c] : be.entry) ColumnTable::Read(*c, *e, er, field);
        if (be.eventName >= 0) e->EventName = er.Text(be.eventName);
        head.Settle(*e);
        std::vector<std::shared_ptr<clsContestant>> built;
        built.reserve(std::max(place.end - place.first, static_cast<size_t>(std::max(slotCount, 0))));
        std::vector<MemberKeySlot> key;
        for (size_t i = place.first; i < place.end; ++i) {
            sr.Move(held[i].position);
            auto c = std::make_shared<clsContestant>();
            TakeKeys(*c, *e);
            for (const auto& [field, col] : bs.slot) ColumnTable::Read(*col, *c, sr, field);
            e->TeamRating += c->MemberRating;
            key.push_back({c->MemberId(), c->StockId, c->StockTypeId, c->Description});
            built.push_back(std::move(c));
        }
        AppendOpenSlots(*e, slotCount, built);
        key.resize(built.size()); // an open slot adds nothing to the key
        e->TakeContestants(std::move(built));
        e->MemberKey = BuildMemberKey(std::move(key));
        perf.list.LastEventId = e->EventId;
        perf.list.Entries.push_back(std::move(e));
        perf.keys.push_back(place.key);
    }
    return out;
}

} // namespace

Result LoadPerf(qint64 showId, int perfEventId, int perfId, int slotCount)
{
    bool failed = false;
    Recordset rs = PerfRows(failed, showId, perfEventId, &perfId);
    Result out = Walk(Kind::Perf, rs, showId, 0, slotCount);
    out.ReadFailed = failed;
    return out;
}

std::optional<std::map<int, Result>> LoadPerfs(qint64 showId, int perfEventId, int slotCount)
{
    bool failed = false;
    Recordset rs = PerfRows(failed, showId, perfEventId, nullptr);
    if (failed) return std::nullopt;
    std::map<int, Result> out;
    for (const auto& [perfId, positions] : Buckets(rs, "PerfId")) out[perfId] = Walk(Kind::Perf, rs, showId, 0, slotCount, &positions);
    return out;
}

std::optional<std::map<int, Result>> LoadPerfsFromRows(Recordset& rows, qint64 showId, int eventId, const QString& eventName,
                                                       int perfEventId, int slotCount, const LoadedEntries& event)
{
    const QString filter = rows.Filter();
    if (!filter.isEmpty()) rows.SetFilter(QString());
    const auto own = PerfOrders(rows, perfEventId);
    // A filter left on the rows is a rotation's that one loader read alone: the list may have moved on.
    std::optional<EventIndex> from;
    if (own && event.Entries && filter.isEmpty()) from.emplace(event, rows);
    std::optional<CopyPlan> plan;
    if (from && from->Usable()) plan.emplace(Kind::Perf, rows);
    std::optional<std::map<int, Result>> out;
    std::optional<std::map<int, TheirPerf>> theirs;
    if (own) {
        bool failed = false;
        TheirRows read = ReadTheirRows(failed, showId, perfEventId, eventId);
        if (!failed) theirs = TheirPerfs(read, showId, perfEventId, slotCount);
    }
    if (own && theirs) {
        std::map<int, std::pair<const PerfOrder*, TheirPerf*>> perfs;
        for (const auto& [perfId, order] : *own) perfs[perfId].first = &order;
        for (auto& [perfId, perf] : *theirs) perfs[perfId].second = &perf;
        out.emplace();
        for (const auto& [perfId, sides] : perfs) {
            // The event's side walked in the query's order, then merged with theirs by the entries' keys.
            static const PerfOrder none;
            const PerfOrder& mine = sides.first ? *sides.first : none;
            TheirPerf noOthers;
            TheirPerf& other = sides.second ? *sides.second : noOthers;
            std::optional<Result> copied;
            if (plan) copied = CopyWalk(*plan, rows, mine.positions, *from, showId, eventId, slotCount);
            Result a = copied ? std::move(*copied) : Walk(Kind::Perf, rows, showId, eventId, slotCount, &mine.positions);
            Result& b = other.list;
            if (a.Entries.size() != mine.entryKeys.size()) {
                out.reset();
                break;
            }
            for (const auto& e : a.Entries) e->EventName = eventName;
            Result merged;
            merged.Entries.reserve(a.Entries.size() + b.Entries.size());
            size_t i = 0, j = 0;
            while (i < a.Entries.size() || j < b.Entries.size()) {
                const bool mineFirst = j == b.Entries.size() || (i < a.Entries.size() && !(other.keys[j] < mine.entryKeys[i]));
                merged.Entries.push_back(std::move(mineFirst ? a.Entries[i++] : b.Entries[j++]));
            }
            merged.Copied = a.Copied;
            if (!merged.Entries.empty()) merged.LastEventId = merged.Entries.back()->EventId;
            (*out)[perfId] = std::move(merged);
        }
    }
    if (!filter.isEmpty()) rows.SetFilter(filter);
    return out;
}

namespace {
// The event's entries of one rotation or one perf: column names the entry's container.
Result LoadEventContainer(qint64 showId, int eventId, const QString& column, int containerId, int slotCount, int iSort)
{
    bool failed = false;
    Recordset rs = ModelSql::Query(SelectList(Of(Kind::EventRotation))
                                       + QStringLiteral(" from EventDraw inner join EventDrawContestants") + kContestantsOn
                                       + kCarryOverJoin
                                       + QStringLiteral(" where EventDraw.RaceId = ? and EventDraw.EventId = ? and EventDraw.")
                                       + column + QStringLiteral(" = ?") + EventOrder(iSort, true),
                                   {showId, eventId, showId, eventId, containerId}, failed);
    Result out = Walk(Kind::EventRotation, rs, showId, eventId, slotCount);
    out.ReadFailed = failed;
    return out;
}
} // namespace

Result LoadEventRotation(qint64 showId, int eventId, int sectionId, int slotCount, int iSort)
{
    return LoadEventContainer(showId, eventId, QStringLiteral("SectionId"), sectionId, slotCount, iSort);
}

Result LoadEventPerf(qint64 showId, int eventId, int perfId, int slotCount, int iSort)
{
    return LoadEventContainer(showId, eventId, QStringLiteral("PerfId"), perfId, slotCount, iSort);
}

} // namespace EntryLoader

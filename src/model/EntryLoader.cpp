#include "model/EntryLoader.h"

#include "model/MemberKey.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QStringList>
#include <initializer_list>
#include <optional>
#include <utility>

using Values::Text;
using Values::ToBool;
using Values::ToInt;
using Values::Val;

namespace EntryLoader {
namespace {

// ---------------------------------------------------------------------------------------------
// How the loaders differ, on purpose:
//
//                 rows from                      group rows by  open slots  key+rating  rank  event id
// event           own query, left joins (kept)   DisplayOrder   yes         yes         yes   the event's
// go              own query, inner joins         DisplayOrder   no          no          yes   the event's
// rotation        the event's kept rows,         EventDrawId    yes         yes         yes   the rotation's
//                 filtered and sorted in memory
// perf            own query over the perf group  EventDrawId    yes         yes         no    each row's
// event rotation  own query, inner join          DisplayOrder   yes         yes         yes   the event's
// (the event rotation is the event's own list of one rotation, clsEvent::LoadSectionEntries)
//
// Grouping by DisplayOrder: an entry begins at every change of DisplayOrder, except that entries
// without a display order (0) are told apart by their EventDrawId, so they are never merged.
// An open slot carries its entry's show, event and entry ids and EntryOrder = its 0-based index.
// The fields each loader sets are the lists in ProfileOf() below; everything else stays blank.
// ---------------------------------------------------------------------------------------------

enum class Group { ByDisplayOrder, ByEntryId };

struct Profile {
    Group group;
    bool openSlots;
    bool keyAndRating;
    bool rank;
    bool eventIdFromRow;
    std::vector<const char*> entryFields; // columns of an entry's first row read into the entry
    std::vector<const char*> slotFields;  // columns of every row read into its slot
};

enum class Kind { Event, Go, Rotation, Perf, EventRotation };

using Names = std::vector<const char*>;

Names Plus(Names names, std::initializer_list<const char*> more)
{
    names.insert(names.end(), more);
    return names;
}

// The event loader's fields; the event-rotation loader reads the same bar the rotation draw and
// the horse name.
const Names kEventEntryFields = {
    "EventDrawId", "DrawNumber", "AssignedToDraw", "TimerTime", "PenaltyTime", "FinalTime", "TimeStatus", "DateEntered",
    "LateEntry", "Status", "Earnings", "CarryOver", "Futurity", "DisplayOrder", "NoPenned", "GoEventDrawId", "EntryName",
    "EntryNumber", "CarryOverEvent", "Handicap", "RunStatus", "Workstation", "UserId", "StockNumber", "SectionId",
    "PerfEventId", "PerfId", "PickDraw", "AllFinalTime", "AllNoPenned", "AllHandicap", "OnNum", "CarryOverCount"};
const Names kEventSlotFields = {
    "MemberId", "StockId", "Description", "MemberRating", "MemberDivision", "Points", "EventFee", "EntryDate",
    "ContEarnings", "EntryOrder", "StockTypeId", "EventFeeDesc", "LastName", "FirstName", "Bio", "TeamId", "Paid",
    "BackNo", "AllPoints", "RPoints", "PPoints", "REarnings", "PEarnings"};

const Profile& ProfileOf(Kind kind)
{
    static const Profile event{Group::ByDisplayOrder, true, true, true, false,
                               Plus(kEventEntryFields, {"SectionDraw"}), Plus(kEventSlotFields, {"HorseName"})};
    static const Profile go{Group::ByDisplayOrder, false, false, true, false,
                            {"EventDrawId", "DrawNumber", "AssignedToDraw", "TimerTime", "PenaltyTime", "FinalTime",
                             "TimeStatus", "DateEntered", "LateEntry", "Status", "Earnings", "CarryOver", "Futurity",
                             "DisplayOrder", "NoPenned", "GoEventDrawId", "EntryName", "EntryNumber", "CarryOverEvent",
                             "Handicap", "RunStatus", "AllFinalTime", "AllNoPenned", "AllHandicap", "OnNum"},
                            {"MemberId", "StockId", "Description", "MemberRating", "MemberDivision", "Points", "EventFee",
                             "EntryDate", "ContEarnings", "EntryOrder", "StockTypeId", "EventFeeDesc", "LastName",
                             "FirstName", "BackNo"}};
    static const Profile rotation{Group::ByEntryId, true, true, true, false,
                                  {"EventDrawId", "DrawNumber", "AssignedToDraw", "TimerTime", "PenaltyTime", "FinalTime",
                                   "TimeStatus", "DateEntered", "LateEntry", "Status", "Earnings", "CarryOver", "Futurity",
                                   "DisplayOrder", "NoPenned", "GoEventDrawId", "EntryName", "EntryNumber",
                                   "CarryOverEvent", "Handicap", "RunStatus", "Workstation", "UserId", "StockNumber",
                                   "SectionId", "SectionDraw", "PickDraw"},
                                  {"MemberId", "StockId", "MemberRating", "MemberDivision", "Points", "EventFee",
                                   "EntryDate", "ContEarnings", "EntryOrder", "StockTypeId", "Description", "EventFeeDesc",
                                   "LastName", "FirstName", "Bio", "TeamId", "HorseName"}};
    static const Profile perf{Group::ByEntryId, true, true, false, true,
                              {"EventId", "EventDrawId", "DrawNumber", "PerfId", "PerfEventId", "EventName", "PerfDraw",
                               "TimerTime", "PenaltyTime", "FinalTime", "TimeStatus", "Status", "NoPenned", "EntryName",
                               "EntryNumber", "Handicap", "StockNumber", "RunStatus", "PickDraw", "DisplayOrder"},
                              {"MemberId", "StockId", "Description", "EntryOrder", "StockTypeId", "LastName", "FirstName",
                               "TeamId", "MemberRating", "MemberDivision"}};
    static const Profile eventRotation{Group::ByDisplayOrder, true, true, true, false, kEventEntryFields, kEventSlotFields};
    switch (kind) {
    case Kind::Event: return event;
    case Kind::Go: return go;
    case Kind::Rotation: return rotation;
    case Kind::Perf: return perf;
    case Kind::EventRotation: return eventRotation;
    }
    return event;
}

// Every column a loader may read, by its name in the result, and where it goes.
using EntrySetter = void (*)(clsEntry&, const QVariant&);
using SlotSetter = void (*)(clsContestant&, const QVariant&);

struct EntryField { const char* column; EntrySetter set; };
struct SlotField { const char* column; SlotSetter set; };

const std::vector<EntryField>& EntryFields()
{
    static const std::vector<EntryField> fields = {
        {"EventId", [](clsEntry& e, const QVariant& v) { e.EventId = ToInt(v); }},
        {"EventDrawId", [](clsEntry& e, const QVariant& v) { e.EventDrawId = ToInt(v); }},
        {"DrawNumber", [](clsEntry& e, const QVariant& v) { e.DrawNumber = ToInt(v); }},
        {"AssignedToDraw", [](clsEntry& e, const QVariant& v) { e.AssignedToDraw = ToBool(v); }},
        {"TimerTime", [](clsEntry& e, const QVariant& v) { e.TimerTime = Val(v); }},
        {"PenaltyTime", [](clsEntry& e, const QVariant& v) { e.PenaltyTime = Val(v); }},
        {"FinalTime", [](clsEntry& e, const QVariant& v) { e.FinalTime = Val(v); }},
        {"TimeStatus", [](clsEntry& e, const QVariant& v) { e.TimeStatus = Text(v); }},
        {"DateEntered", [](clsEntry& e, const QVariant& v) { e.DateEntered = Text(v); }},
        {"LateEntry", [](clsEntry& e, const QVariant& v) { e.LateEntry = ToBool(v); }},
        {"Status", [](clsEntry& e, const QVariant& v) { e.Status = Text(v); }},
        {"Earnings", [](clsEntry& e, const QVariant& v) { e.Earnings = Text(v); }},
        {"CarryOver", [](clsEntry& e, const QVariant& v) { e.carryover = ToInt(v); }},
        {"Futurity", [](clsEntry& e, const QVariant& v) { e.Futurity = ToBool(v); }},
        {"DisplayOrder", [](clsEntry& e, const QVariant& v) { e.DisplayOrder = ToInt(v); }},
        {"NoPenned", [](clsEntry& e, const QVariant& v) { e.NoPenned = ToInt(v); }},
        {"GoEventDrawId", [](clsEntry& e, const QVariant& v) { e.GoEventDrawId = ToInt(v); }},
        {"EntryName", [](clsEntry& e, const QVariant& v) { e.EntryName = Text(v); }},
        {"EntryNumber", [](clsEntry& e, const QVariant& v) { e.EntryNumber = Text(v); }},
        {"CarryOverEvent", [](clsEntry& e, const QVariant& v) { e.CarryOverEvent = ToInt(v); }},
        // The handicap is held as a whole number.
        {"Handicap", [](clsEntry& e, const QVariant& v) { e.HandiCap = Values::CInt(Val(v)); }},
        {"RunStatus", [](clsEntry& e, const QVariant& v) { e.RunStatus = ToInt(v); }},
        {"Workstation", [](clsEntry& e, const QVariant& v) { e.Workstation = Text(v); }},
        {"UserId", [](clsEntry& e, const QVariant& v) { e.UserId = Text(v); }},
        {"StockNumber", [](clsEntry& e, const QVariant& v) { e.StockNumber = Text(v); }},
        {"SectionId", [](clsEntry& e, const QVariant& v) { e.SectionId = ToInt(v); }},
        {"SectionDraw", [](clsEntry& e, const QVariant& v) { e.SectionDraw = ToInt(v); }},
        {"PerfEventId", [](clsEntry& e, const QVariant& v) { e.PerfEventId = ToInt(v); }},
        {"PerfId", [](clsEntry& e, const QVariant& v) { e.PerfId = ToInt(v); }},
        {"PerfDraw", [](clsEntry& e, const QVariant& v) { e.PerfDraw = ToInt(v); }},
        {"PickDraw", [](clsEntry& e, const QVariant& v) { e.PickDraw = ToInt(v); }},
        {"AllFinalTime", [](clsEntry& e, const QVariant& v) { e.AllFinalTime = Val(v); }},
        {"AllNoPenned", [](clsEntry& e, const QVariant& v) { e.AllNoPenned = ToInt(v); }},
        {"AllHandicap", [](clsEntry& e, const QVariant& v) { e.AllHandicap = Val(v); }},
        {"OnNum", [](clsEntry& e, const QVariant& v) { e.OnNum = ToInt(v); }},
        {"EventName", [](clsEntry& e, const QVariant& v) { e.EventName = Text(v); }},
        {"CarryOverCount", [](clsEntry& e, const QVariant& v) { e.HasCarryOvers = ToInt(v) > 0; }},
    };
    return fields;
}

const std::vector<SlotField>& SlotFields()
{
    static const std::vector<SlotField> fields = {
        {"MemberId", [](clsContestant& c, const QVariant& v) { c.StoreMemberId(ToInt(v)); }}, // names come from the row
        {"StockId", [](clsContestant& c, const QVariant& v) { c.StockId = ToInt(v); }},
        {"Description", [](clsContestant& c, const QVariant& v) { c.Description = Text(v); }},
        {"MemberRating", [](clsContestant& c, const QVariant& v) { c.MemberRating = Val(v); }},
        {"MemberDivision", [](clsContestant& c, const QVariant& v) { c.MemberDivision = Text(v); }},
        {"Points", [](clsContestant& c, const QVariant& v) { c.Points = Val(v); }},
        {"EventFee", [](clsContestant& c, const QVariant& v) { c.EventFee = Val(v); }},
        {"EntryDate", [](clsContestant& c, const QVariant& v) { c.EntryDate = Text(v); }},
        {"ContEarnings", [](clsContestant& c, const QVariant& v) { c.Earnings = Val(v); }},
        {"EntryOrder", [](clsContestant& c, const QVariant& v) { c.EntryOrder = ToInt(v); }},
        {"StockTypeId", [](clsContestant& c, const QVariant& v) { c.StockTypeId = ToInt(v); }},
        {"EventFeeDesc", [](clsContestant& c, const QVariant& v) { c.EventFeeDesc = Text(v); }},
        {"LastName", [](clsContestant& c, const QVariant& v) { c.LastName = Text(v); }},
        {"FirstName", [](clsContestant& c, const QVariant& v) { c.FirstName = Text(v); }},
        {"Bio", [](clsContestant& c, const QVariant& v) { c.Bio = Text(v); }},
        {"TeamId", [](clsContestant& c, const QVariant& v) { c.TeamId = ToInt(v); }},
        {"Paid", [](clsContestant& c, const QVariant& v) { c.Paid = ToBool(v); }}, // Null (no contestant row) is false
        {"BackNo", [](clsContestant& c, const QVariant& v) { c.BackNo = ToInt(v); }},
        {"AllPoints", [](clsContestant& c, const QVariant& v) { c.AllPoints = Val(v); }},
        {"RPoints", [](clsContestant& c, const QVariant& v) { c.RotPoints = Val(v); }},
        {"PPoints", [](clsContestant& c, const QVariant& v) { c.PerfPoints = Val(v); }},
        {"REarnings", [](clsContestant& c, const QVariant& v) { c.RotEarnings = Val(v); }},
        {"PEarnings", [](clsContestant& c, const QVariant& v) { c.PerfEarnings = Val(v); }},
        {"HorseName", [](clsContestant& c, const QVariant& v) { c.StockName = Text(v); }},
    };
    return fields;
}

// A profile's fields bound to the column positions of one result; columns it lacks are skipped.
struct Bound {
    std::vector<std::pair<int, EntrySetter>> entry;
    std::vector<std::pair<int, SlotSetter>> slot;
    int drawId = -1;
    int displayOrder = -1;
    int eventId = -1;
};

template <typename Field, typename Setter>
void BindFields(const Recordset& rs, const std::vector<const char*>& names, const std::vector<Field>& all,
                std::vector<std::pair<int, Setter>>& out)
{
    for (const char* name : names) {
        const int column = rs.FieldIndex(QLatin1String(name));
        if (column < 0) continue;
        for (const Field& f : all)
            if (qstrcmp(f.column, name) == 0) { out.emplace_back(column, f.set); break; }
    }
}

Bound Bind(const Profile& p, const Recordset& rs)
{
    Bound b;
    BindFields(rs, p.entryFields, EntryFields(), b.entry);
    BindFields(rs, p.slotFields, SlotFields(), b.slot);
    b.drawId = rs.FieldIndex(QStringLiteral("EventDrawId"));
    b.displayOrder = rs.FieldIndex(QStringLiteral("DisplayOrder"));
    b.eventId = rs.FieldIndex(QStringLiteral("EventId"));
    return b;
}

// The walk itself. A result without entry ids (the runner's fallback for a failed query) is empty.
Result Walk(Kind kind, Recordset& rs, qint64 showId, int eventId, int slotCount)
{
    const Profile& p = ProfileOf(kind);
    const Bound b = Bind(p, rs);
    Result out;
    if (b.drawId < 0 || (p.group == Group::ByDisplayOrder && b.displayOrder < 0)) return out;
    out.Entries.reserve(static_cast<size_t>(rs.RecordCount()));

    std::vector<MemberKeySlot> key;
    clsEntry* cur = nullptr;
    int slot = 0;
    std::optional<std::pair<int, int>> previous; // the group key of the previous row
    int rank = 0;
    double rankTime = 0.0;
    int rankPenned = 0;

    auto finish = [&](clsEntry& e) {
        if (p.openSlots) {
            for (int k = e.ContCnt + 1; k < slotCount; ++k) {
                e.AddContestant(k);
                const auto c = e.Contestants(k);
                c->ShowId = e.ShowId;
                c->EventId = e.EventId;
                c->EventDrawId = e.EventDrawId;
                c->EntryOrder = k;
                key.push_back({});
            }
        }
        if (p.keyAndRating) e.MemberKey = BuildMemberKey(std::move(key));
        key.clear();
    };

    for (rs.MoveFirst(); !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        const int drawId = ToInt(rs.Value(b.drawId));
        std::pair<int, int> group{drawId, 0};
        if (p.group == Group::ByDisplayOrder) {
            const int order = ToInt(rs.Value(b.displayOrder));
            group = {order, order == 0 ? drawId : 0};
        }
        if (b.eventId >= 0) out.LastEventId = ToInt(rs.Value(b.eventId));

        if (!cur || group != *previous) {
            if (cur) finish(*cur);
            auto e = std::make_shared<clsEntry>();
            e->ShowId = showId;
            e->EventId = eventId;
            for (const auto& [column, set] : b.entry) set(*e, rs.Value(column));
            if (!p.eventIdFromRow) e->EventId = eventId;
            if (p.rank) {
                if (e->FinalTime != rankTime || e->NoPenned != rankPenned) {
                    ++rank;
                    rankTime = e->FinalTime;
                    rankPenned = e->NoPenned;
                }
                e->Rank = rank;
            }
            e->TeamRating = 0.0;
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
        for (const auto& [column, set] : b.slot) set(*c, rs.Value(column));
        if (p.keyAndRating) {
            cur->TeamRating += c->MemberRating;
            key.push_back({c->MemberId(), c->StockId, c->StockTypeId, c->Description});
        }
    }
    if (cur) finish(*cur);
    return out;
}

// "t.Column" is selected as "Column"; "expr as Alias" stays as written.
QString SelectList(std::initializer_list<const char*> columns)
{
    QStringList parts;
    for (const char* column : columns) {
        const QString c = QLatin1String(column);
        if (c.contains(QLatin1String(" as "))) parts << c;
        else parts << c + QStringLiteral(" as ") + c.mid(c.lastIndexOf('.') + 1);
    }
    return parts.join(QStringLiteral(", "));
}

// The event's columns in the order the event's rows have always had them.
QString EventColumns(bool withHorse)
{
    QString s = SelectList({"EventDraw.EventDrawId", "EventDraw.DrawNumber", "EventDraw.AssignedToDraw", "EventDraw.TimerTime",
                            "EventDraw.PenaltyTime", "EventDraw.FinalTime", "EventDraw.TimeStatus", "EventDraw.DateEntered",
                            "EventDraw.LateEntry", "EventDraw.Status", "EventDraw.Earnings", "EventDraw.CarryOver",
                            "EventDraw.Futurity", "EventDraw.DisplayOrder", "EventDraw.NoPenned", "EventDraw.GoEventDrawId",
                            "EventDraw.EntryName", "EventDraw.EntryNumber", "EventDraw.CarryOverEvent", "EventDraw.Handicap",
                            "EventDrawContestants.MemberId", "EventDrawContestants.StockId",
                            "EventDrawContestants.Description", "EventDrawContestants.MemberRating",
                            "EventDrawContestants.MemberDivision", "EventDrawContestants.Points",
                            "EventDrawContestants.EventFee", "EventDrawContestants.EntryDate",
                            "EventDrawContestants.Earnings as ContEarnings", "EventDrawContestants.EntryOrder",
                            "EventDrawContestants.StockTypeId", "EventDrawContestants.EventFeeDesc", "Members.LastName",
                            "Members.FirstName", "EventDraw.RunStatus", "Members.Bio", "EventDraw.Workstation",
                            "EventDraw.UserId", "EventDrawContestants.TeamId", "EventDraw.StockNumber", "EventDraw.SectionId",
                            "EventDraw.PerfEventId", "EventDraw.PerfId", "EventDraw.PickDraw", "EventDrawContestants.Paid",
                            "EventDraw.AllFinalTime", "EventDraw.AllNoPenned", "EventDraw.AllHandicap", "EventDraw.OnNum",
                            "EventDrawContestants.BackNo", "EventDrawContestants.AllPoints", "EventDrawContestants.RPoints",
                            "EventDrawContestants.PPoints", "EventDrawContestants.REarnings",
                            "EventDrawContestants.PEarnings", "EventDraw.SectionDraw"});
    if (withHorse) s += QStringLiteral(", Horses.HorseName as HorseName");
    return s + QStringLiteral(", coalesce(co.CarryOverCount, 0) as CarryOverCount");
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

// Sort codes of the event's loaders. Codes without an order take the rows as stored; the entry id
// before the slot order keeps one entry's rows together where display orders repeat.
QString EventOrder(int iSort, bool rotationOfEvent)
{
    switch (iSort) {
    case 1: return QStringLiteral(" order by EventDraw.DrawNumber asc, EventDraw.EventDrawId, EventDrawContestants.EntryOrder asc");
    case 2: return QStringLiteral(" order by EventDraw.DisplayOrder asc, EventDraw.EventDrawId, EventDrawContestants.EntryOrder asc");
    case 3:
        return QStringLiteral(" order by EventDraw.RunStatus desc, EventDraw.NoPenned desc, EventDraw.FinalTime asc, "
                              "EventDraw.EventDrawId asc, EventDrawContestants.EntryOrder asc");
    case 4:
        return QStringLiteral(" order by EventDraw.CarryOver, EventDraw.DrawNumber asc, EventDraw.DisplayOrder asc, "
                              "EventDraw.LateEntry desc, EventDraw.EventDrawId, EventDrawContestants.EntryOrder asc");
    case 5: return QStringLiteral(" order by EventDraw.DrawNumber desc, EventDraw.EventDrawId, EventDrawContestants.EntryOrder asc");
    case 6:
        return QStringLiteral(" order by EventDraw.CarryOver, EventDraw.DrawNumber asc, EventDraw.EventDrawId, "
                              "EventDrawContestants.EntryOrder asc");
    case 7:
        if (!rotationOfEvent)
            return QStringLiteral(" order by EventDraw.RunStatus desc, EventDraw.NoPenned desc, "
                                  "EventDraw.FinalTime + EventDraw.AllHandicap asc, EventDraw.EventDrawId asc, "
                                  "EventDrawContestants.EntryOrder asc");
        break;
    default: break;
    }
    return QStringLiteral(" order by EventDraw.rowid, EventDrawContestants.EntryOrder");
}

// The rotation's sort texts over the kept rows; other codes keep the order the rows have.
QString RotationSort(int iSort)
{
    switch (iSort) {
    case 1:
    case 6: return QStringLiteral("sectiondraw asc, eventdrawid asc, entryorder asc");
    case 2: return QStringLiteral("displayorder asc, eventdrawid asc, entryorder asc");
    case 3: return QStringLiteral("runstatus desc, noPenned desc, Finaltime asc, eventdrawid asc, entryorder asc");
    case 4: return QStringLiteral("CarryOver asc, DrawNumber asc, displayorder asc, lateentry desc, entryorder asc");
    case 5: return QStringLiteral("drawnumber desc, eventdrawid asc, entryorder asc, sectiondraw asc");
    default: return QString();
    }
}

} // namespace

Result LoadEvent(qint64 showId, int eventId, int slotCount, int iSort, Recordset& rows)
{
    rows = ModelSql::Query(QStringLiteral("select ") + EventColumns(true) + QStringLiteral(" from EventDraw left join EventDrawContestants")
                               + kContestantsOn
                               + QStringLiteral(" left join Horses on Horses.HorseId = EventDrawContestants.StockId "
                                                "and Horses.MemberId = EventDrawContestants.MemberId")
                               + kCarryOverJoin + QStringLiteral(" where EventDraw.RaceId = ? and EventDraw.EventId = ?")
                               + EventOrder(iSort, false),
                           {showId, eventId, showId, eventId});
    if (rows.FieldIndex(QStringLiteral("EventDrawId")) < 0) rows = Recordset(); // a failed query keeps no rows
    return Walk(Kind::Event, rows, showId, eventId, slotCount);
}

Result LoadGo(qint64 showId, int eventId, int followedEventId, int iSort)
{
    const QString order = iSort == 1 ? QStringLiteral(" order by a.DrawNumber, a.EventDrawId, b.EntryOrder")
                                     : QStringLiteral(" order by a.RunStatus desc, a.NoPenned desc, a.FinalTime asc, "
                                                      "a.EventDrawId asc, b.EntryOrder asc");
    Recordset rs = ModelSql::Query(
        QStringLiteral("select ")
            + SelectList({"a.EventDrawId", "a.DrawNumber", "a.AssignedToDraw", "a.TimerTime", "a.PenaltyTime", "a.FinalTime",
                          "a.TimeStatus", "a.DateEntered", "a.LateEntry", "a.Status", "a.Earnings", "a.CarryOver", "a.Futurity",
                          "a.DisplayOrder", "a.NoPenned", "a.GoEventDrawId", "a.EntryName", "a.EntryNumber",
                          "a.CarryOverEvent", "a.Handicap", "b.MemberId", "b.StockId", "b.Description", "b.MemberRating",
                          "b.MemberDivision", "b.Points", "b.EventFee", "b.EntryDate", "b.Earnings as ContEarnings",
                          "b.EntryOrder", "b.StockTypeId", "b.EventFeeDesc", "c.LastName", "c.FirstName", "a.RunStatus",
                          "a.AllFinalTime", "a.AllNoPenned", "a.AllHandicap", "a.OnNum", "b.BackNo"})
            + QStringLiteral(" from EventDraw a, EventDrawContestants b, Members c "
                             "where a.RaceId = ? and a.EventId = ? and a.RaceId = b.RaceId and a.EventId = b.EventId "
                             "and a.EventDrawId = b.EventDrawId and b.MemberId = c.MemberId "
                             "and a.GoEventDrawId in (select GoEventDrawId from EventDraw where RaceId = ? and EventId = ?)")
            + order,
        {showId, eventId, showId, followedEventId});
    return Walk(Kind::Go, rs, showId, eventId, 0);
}

Result LoadRotation(Recordset& rows, qint64 showId, int eventId, int sectionId, int slotCount, int iSort)
{
    rows.SetFilter(QStringLiteral("sectionid = ") + QString::number(sectionId));
    const QString sort = RotationSort(iSort);
    if (!sort.isEmpty()) rows.SetSort(sort);
    return Walk(Kind::Rotation, rows, showId, eventId, slotCount);
}

Result LoadPerf(qint64 showId, int perfEventId, int perfId, int slotCount)
{
    Recordset rs = ModelSql::Query(
        QStringLiteral("select ")
            + SelectList({"ShowEvents.EventName", "EventDraw.EventId", "EventDraw.EventDrawId", "EventDraw.DrawNumber",
                          "EventDrawContestants.MemberId", "EventDrawContestants.StockId", "EventDrawContestants.Description",
                          "EventDrawContestants.EntryOrder", "EventDrawContestants.StockTypeId", "Members.LastName",
                          "Members.FirstName", "EventDraw.PerfId", "EventDraw.PerfDraw", "EventDraw.TimerTime",
                          "EventDraw.PenaltyTime", "EventDraw.FinalTime", "EventDraw.TimeStatus", "EventDraw.Status",
                          "EventDraw.NoPenned", "EventDraw.EntryName", "EventDraw.EntryNumber", "EventDraw.Handicap",
                          "EventDrawContestants.MemberRating", "EventDrawContestants.MemberDivision",
                          "EventDrawContestants.TeamId", "EventDraw.StockNumber", "EventDraw.RunStatus", "EventDraw.PickDraw",
                          "EventDraw.DisplayOrder", "EventDraw.PerfEventId"})
            + QStringLiteral(" from ShowEvents inner join EventDraw on EventDraw.RaceId = ShowEvents.RaceId "
                             "and EventDraw.EventId = ShowEvents.EventId inner join EventDrawContestants")
            + kContestantsOn
            + QStringLiteral(" where EventDraw.RaceId = ? and EventDraw.PerfEventId = ? and EventDraw.PerfId = ? "
                             "order by EventDraw.PerfDraw asc, EventDraw.DrawNumber, EventDraw.DisplayOrder asc, "
                             "EventDraw.EventDrawId, EventDrawContestants.EntryOrder asc"),
        {showId, perfEventId, perfId});
    return Walk(Kind::Perf, rs, showId, 0, slotCount);
}

Result LoadEventRotation(qint64 showId, int eventId, int sectionId, int slotCount, int iSort)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select ") + EventColumns(false)
                                       + QStringLiteral(" from EventDraw inner join EventDrawContestants") + kContestantsOn
                                       + kCarryOverJoin
                                       + QStringLiteral(" where EventDraw.RaceId = ? and EventDraw.EventId = ? "
                                                        "and EventDraw.SectionId = ?")
                                       + EventOrder(iSort, true),
                                   {showId, eventId, showId, eventId, sectionId});
    return Walk(Kind::EventRotation, rs, showId, eventId, slotCount);
}

} // namespace EntryLoader

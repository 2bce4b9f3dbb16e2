// A backup of an event: a new, unlocked event with the source's tables and a copy of each of its
// entries as a new entry. The rows are copied inside the database, a statement a table, holding
// what loading the event in display order and creating its entries would write.
#include "model/clsEvent.h"

#include "core/Catalogue.h"
#include "core/Module1.h"
#include "model/CashPayment.h"
#include "model/EntryColumns.h"
#include "model/EntryIds.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QStringList>
#include <algorithm>
#include <type_traits>
#include <variant>

namespace {

using ColumnTable::Named;

// How an entry object holds a column once read.
enum class Held { Int, Bool, Double, Text };

template <class Row> Held HeldAs(const ColumnTable::Column<Row>& c)
{
    return std::visit(
        [](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, bool Row::*>) return Held::Bool;
            else if constexpr (std::is_same_v<M, double Row::*>) return Held::Double;
            else if constexpr (std::is_same_v<M, QString Row::*>) return Held::Text;
            else return Held::Int; // whole numbers, and the member id read as one
        },
        c.member);
}

bool StoredAsDouble(const char* table, const char* column)
{
    for (const auto& t : TableValidate::Catalogue()) {
        if (t.name.compare(QLatin1String(table), Qt::CaseInsensitive) != 0) continue;
        for (const auto& c : t.columns)
            if (c.Name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return c.Type == TableValidate::adDouble;
    }
    return false;
}

// The value an object holds after reading stored value x: Null reads as 0 or false, a text as it
// is stored, and a whole-number field of a double column rounds half to even.
QString HeldValue(Held held, bool storedAsDouble, const QString& x)
{
    const QString v = QStringLiteral("coalesce(") + x + QStringLiteral(", 0)");
    switch (held) {
    case Held::Text: return x;
    case Held::Bool: return QStringLiteral("case when ") + v + QStringLiteral(" <> 0 then 1 else 0 end");
    case Held::Double: return v;
    case Held::Int: break;
    }
    if (!storedAsDouble) return v;
    // Each engine's round() settles a tie its own way: ties are settled here, to the even neighbour.
    return QStringLiteral("cast(case when abs(%1 - round(%1)) = 0.5 then case when cast(%1 - 0.5 as integer) % 2 = 0 then %1 - 0.5 "
                          "else %1 + 0.5 end else round(%1) end as integer)")
        .arg(v);
}

// A bound value typed for the server, which takes an untyped one in a select list as text.
QString Bound(Held held)
{
    switch (held) {
    case Held::Text: return QStringLiteral("cast(? as text)");
    case Held::Double: return QStringLiteral("cast(? as double precision)");
    default: return QStringLiteral("cast(? as integer)");
    }
}

// A select list with the values its marks bind, in order.
struct SelectList {
    QStringList exprs;
    QVariantList values;
    void Add(const QString& expr, const QVariantList& v = {})
    {
        exprs << expr;
        values += v;
    }
    QString Text() const { return exprs.join(QStringLiteral(", ")); }
};

// The source's entries as the event's loader groups its rows in display order: rows of one
// display order are one entry, those without one each their own. Grp numbers the entries from 1;
// Lead marks the row that gives the entry's own columns. Binds the show and the source event.
const QString kApart = QStringLiteral("case when coalesce(d.DisplayOrder, 0) = 0 then d.EventDrawId else 0 end");
const QString kGroups = QStringLiteral("(select d.rowid as SrcRow, dense_rank() over (order by d.DisplayOrder, ") + kApart
                        + QStringLiteral(") as Grp, row_number() over (partition by d.DisplayOrder, ") + kApart
                        + QStringLiteral(" order by d.EventDrawId, d.rowid) as Lead from EventDraw d where d.RaceId = ? and d.EventId = ?) g");
// Each grouped row again, found through the event's own rows (a server keeps no index on rowid
// alone, so a bare rowid join would read every entry of every show). Binds the show and the event.
const QString kRowOf = QStringLiteral(" inner join EventDraw d on d.RaceId = ? and d.EventId = ? and d.rowid = g.SrcRow");
const QString kSlotsOf = kRowOf + QStringLiteral(" left join EventDrawContestants c "
                                                 "on c.RaceId = d.RaceId and c.EventId = d.EventId and c.EventDrawId = d.EventDrawId");

struct Copy {
    qint64 showId;
    int sourceId;
    int copyId;
    int firstId;    // the first entry's new id; the entries take the next ones in order
    int firstOrder; // its display order
    int slotCount;  // slots an entry has at least
    bool openSlots; // some entry has fewer
    bool lockedRotations; // the copy has a rotation whose draw is locked
    QString now;
    QVariantList Source() const { return {showId, sourceId}; }
    // The values of kGroups and of the join back to its rows.
    QVariantList Rows() const { return Source() + Source(); }
    QString NewId(const QString& grp, QVariantList& values) const
    {
        values << firstId;
        return QStringLiteral("cast(? as integer) + ") + grp + QStringLiteral(" - 1");
    }
};

// A locked rotation numbers its entries on from its highest; an open one leaves them at 0.
QString LockedSectionDraw(const Copy& k, QVariantList& values)
{
    const QString section = QStringLiteral("coalesce(d.SectionId, 0)");
    values << k.showId << k.copyId << k.showId << k.copyId;
    return QStringLiteral("case when coalesce((select r.DrawLocked from EventSections r where r.ShowId = ? and r.EventId = ? "
                          "and r.SectionId = ")
           + section
           + QStringLiteral(" order by r.rowid desc limit 1), 0) <> 0 then (select coalesce(max(x.SectionDraw), 0) "
                            "from EventDraw x where x.RaceId = ? and x.EventId = ? and x.SectionId = ")
           + section + QStringLiteral(") + row_number() over (partition by ") + section + QStringLiteral(" order by g.Grp) else 0 end");
}

bool CopyEntryRows(const Copy& k)
{
    const clsEntry blank;
    const auto cols = ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kNotInserted);
    SelectList s;
    for (const auto* c : cols) {
        QVariantList v;
        if (Named({"RaceId", "GoRaceId"}, c->name)) s.Add(Bound(Held::Int), {k.showId});
        else if (Named({"EventId", "GoEventId"}, c->name)) s.Add(Bound(Held::Int), {k.copyId});
        else if (Named({"EventDrawId"}, c->name)) s.Add(k.NewId(QStringLiteral("g.Grp"), v), v);
        else if (Named({"DisplayOrder"}, c->name)) s.Add(QStringLiteral("cast(? as integer) + g.Grp - 1"), {k.firstOrder});
        else if (Named({"DrawNumber", "LateEntry", "Futurity", "Handicap"}, c->name)) s.Add(QStringLiteral("0"));
        else if (Named({"AssignedToDraw"}, c->name)) s.Add(QStringLiteral("1"));
        else if (Named({"Earnings"}, c->name)) s.Add(QStringLiteral("'0'"));
        else if (Named({"Status"}, c->name)) s.Add(QStringLiteral("''"));
        else if (Named({"DateEntered"}, c->name)) s.Add(Bound(Held::Text), {k.now});
        else if (Named({"Workstation"}, c->name)) s.Add(Bound(Held::Text), {Module1::WorkstationName});
        else if (Named({"UserId"}, c->name)) s.Add(Bound(Held::Text), {Module1::CurrentUserName});
        else if (Named({"EntryNumber"}, c->name))
            s.Add(QStringLiteral("case when coalesce(d.EntryNumber, '') = '' then '0' else d.EntryNumber end"));
        else if (Named({"GoEventDrawId"}, c->name)) {
            const QString id = k.NewId(QStringLiteral("g.Grp"), v);
            s.Add(QStringLiteral("case when coalesce(d.GoEventDrawId, 0) = 0 then ") + id + QStringLiteral(" else d.GoEventDrawId end"), v);
        } else if (Named({"SectionDraw"}, c->name)) s.Add(k.lockedRotations ? LockedSectionDraw(k, v) : QStringLiteral("0"), v);
        else if (Named(EntryColumns::kNotLoadedByEvent, c->name)) s.Add(Bound(HeldAs(*c)), {ColumnTable::Value(*c, blank)});
        else s.Add(HeldValue(HeldAs(*c), StoredAsDouble("EventDraw", c->name), QStringLiteral("d.") + QLatin1String(c->name)));
    }
    return ModelSql::Write(QStringLiteral("insert into EventDraw (") + ColumnTable::NameList(cols) + QStringLiteral(") select ") + s.Text()
                               + QStringLiteral(" from ") + kGroups + kRowOf + QStringLiteral(" where g.Lead = 1"),
                           s.values + k.Rows());
}

// A slot row's select list: the copy's keys under the entry of group grp, the slot number, no
// points or earnings yet and this backup's stamp; every other column as rest adds it.
template <class Rest> SelectList SlotColumns(const Copy& k, const QString& grp, const QString& entryOrder, Rest rest)
{
    SelectList s;
    for (const auto* c : ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotInserted)) {
        QVariantList v;
        if (Named({"RaceId"}, c->name)) s.Add(Bound(Held::Int), {k.showId});
        else if (Named({"EventId"}, c->name)) s.Add(Bound(Held::Int), {k.copyId});
        else if (Named({"EventDrawId"}, c->name)) s.Add(k.NewId(grp, v), v);
        else if (Named({"EntryOrder"}, c->name)) s.Add(entryOrder);
        else if (Named({"Points", "Earnings"}, c->name)) s.Add(QStringLiteral("0"));
        else if (Named({"EntryDate"}, c->name)) s.Add(Bound(Held::Text), {k.now});
        else rest(s, *c);
    }
    return s;
}

QString SlotColumnNames()
{
    return ColumnTable::NameList(ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotInserted));
}

// The slots each entry has, numbered from 1 in their order; an entry without any has one blank.
bool CopySlotRows(const Copy& k)
{
    const SelectList s = SlotColumns(k, QStringLiteral("g.Grp"),
                                     QStringLiteral("row_number() over (partition by g.Grp order by d.EventDrawId, d.rowid, c.EntryOrder, c.rowid)"),
                                     [](SelectList& list, const auto& c) {
                                         list.Add(HeldValue(HeldAs(c), StoredAsDouble("EventDrawContestants", c.name),
                                                            QStringLiteral("c.") + QLatin1String(c.name)));
                                     });
    return ModelSql::Write(QStringLiteral("insert into EventDrawContestants (") + SlotColumnNames() + QStringLiteral(") select ") + s.Text()
                               + QStringLiteral(" from ") + kGroups + kSlotsOf,
                           s.values + k.Rows());
}

// Open slots after each entry's own, up to the event's number of slots.
bool AddOpenSlots(const Copy& k)
{
    if (!k.openSlots) return true;
    const clsContestant blank;
    const SelectList s = SlotColumns(k, QStringLiteral("t.Grp"), QStringLiteral("n.k"), [&blank](SelectList& list, const auto& c) {
        list.Add(Bound(HeldAs(c)), {ColumnTable::Value(c, blank)});
    });
    return ModelSql::Write(QStringLiteral("with recursive n(k) as (select 1 union all select k + 1 from n where k < cast(? as integer)) "
                                          "insert into EventDrawContestants (")
                               + SlotColumnNames() + QStringLiteral(") select ") + s.Text()
                               + QStringLiteral(" from (select g.Grp as Grp, count(*) as Held from ") + kGroups + kSlotsOf
                               + QStringLiteral(" group by g.Grp) t inner join n on n.k > t.Held"),
                           QVariantList{k.slotCount} + s.values + k.Rows());
}

// The cash payment of each paid slot, as creating the entries writes them.
bool WritePayments(const Copy& k, int count, const QDateTime& now)
{
    const auto rows = Module1::ReadRows(
        QStringLiteral("select c.MemberId, c.EventFee, d.DisplayOrder, c.EventDrawId, c.EntryOrder from EventDrawContestants c "
                       "inner join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
                       "where c.RaceId = ? and c.EventId = ? and c.EventDrawId between ? and ? and c.Paid <> 0 "
                       "order by c.EventDrawId, c.EntryOrder"),
        {k.showId, k.copyId, k.firstId, k.firstId + count - 1});
    if (!rows) return false;
    Recordset rs = *rows;
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        const CashPayment::Slot slot{k.showId,       rs.LongValue(0), rs.Number(1),    QString(),
                                     rs.IntValue(2), k.copyId,        rs.LongValue(3), rs.IntValue(4)};
        if (!CashPayment::Insert(slot, now)) return false;
    }
    return true;
}

bool CopyEntries(const WriteTransaction& tx, qint64 showId, int sourceId, int copyId, int loadedSlotCount)
{
    const auto counted = Module1::ReadRows(
        QStringLiteral("select count(*), coalesce(min(t.Held), 0), (select count(*) from EventSections where ShowId = ? and EventId = ? "
                       "and DrawLocked <> 0) from (select g.Grp as Grp, count(*) as Held from ")
            + kGroups + kSlotsOf + QStringLiteral(" group by g.Grp) t"),
        {showId, copyId, showId, sourceId, showId, sourceId});
    if (!counted || counted->Bof() || counted->Eof()) return false;
    const int count = counted->IntValue(0);
    if (count == 0) return true;
    // The copy is unlocked, so its entries are not late.
    const auto ids = EntryIds::NextInEvent(tx, showId, copyId, 0, false, count);
    if (!ids) return false;
    const QDateTime now = Clock::Now();
    const int slotCount = std::max(loadedSlotCount, ids->event.slotCount);
    const Copy k{showId,
                 sourceId,
                 copyId,
                 ids->ids.EventDrawId,
                 ids->ids.DisplayOrder,
                 slotCount,
                 counted->IntValue(1) < slotCount,
                 counted->IntValue(2) > 0,
                 Values::IsoDateTime(now)};
    return CopyEntryRows(k)
           // Slot rows that an entry of these ids left behind in a file from before the show kept
           // its largest entry id must not join the copies.
           && ModelSql::Write(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId between ? and ?"),
                              {showId, copyId, k.firstId, k.firstId + count - 1})
           && CopySlotRows(k) && AddOpenSlots(k) && WritePayments(k, count, now);
}

} // namespace

bool clsEvent::Backup(const QString& EventName)
{
    // A copy stopped part-way would be an event of the show all the same: all or nothing.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    clsEvent copy;
    copy.ShowId = ShowId;
    copy.EventId = EventId;
    copy.GetEvent();
    copy.EventName = EventName;
    copy.EventLocked = false;
    if (!copy.CreateEvent() || copy.SectionCreate() == 0) return false;

    // The copy's divisions and bands are exactly the source's rows, each once.
    const QVariantList ids{copy.EventId, ShowId, EventId};
    const bool tables =
        ModelSql::Write(QStringLiteral("delete from EventDivisions where RaceId = ? and EventId = ?"), {ShowId, copy.EventId})
        && ModelSql::Write(QStringLiteral("insert into EventDivisions (RaceId, EventId, Division, Split) select RaceId, ?, Division, Split "
                                          "from EventDivisions where RaceId = ? and EventId = ? order by rowid"),
                           ids)
        && ModelSql::Write(QStringLiteral("delete from EventHandicaps where RaceId = ? and EventId = ?"), {ShowId, copy.EventId})
        && ModelSql::Write(QStringLiteral("insert into EventHandicaps (RaceId, EventId, HandicapId, Handicap, BegRating, EndRating) "
                                          "select RaceId, ?, HandicapId, Handicap, BegRating, EndRating from EventHandicaps "
                                          "where RaceId = ? and EventId = ? order by rowid"),
                           ids);
    if (!tables || !CopyEntries(tx, ShowId, EventId, copy.EventId, copy.EventNoOfContestants)) return false;
    return tx.Commit();
}

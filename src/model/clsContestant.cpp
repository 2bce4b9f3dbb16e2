/*
 * Loads, creates, updates and deletes contestant slots in EventDrawContestants, found by RaceId,
 * EventId, EventDrawId and EntryOrder. The column lists in EntryColumns drive the reads, inserts
 * and updates, each leaving out the columns named in its own exception list. Creating a slot
 * stamps it, inserts its row and then its cash payment within one transaction, either for a single
 * slot that may take its own number or for a batch whose numbers are already set. The single-slot
 * methods return without touching the table when a key they check is below 1.
 */
#include "model/clsContestant.h"

#include "model/ContestantRows.h"

#include "core/Module1.h"
#include "core/bulk/BulkInsert.h"
#include "model/EntryColumns.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "model/CashPayment.h"

using ColumnTable::Names;
using Values::Text;
using Values::ToInt;
using Values::Val;

namespace {

// The cash payment of a paid slot.
bool WritePayment(const clsContestant& c, const QDateTime& now)
{
    // An unpaid slot counts as success, so a false result means only that the payment insert
    // failed.
    if (!c.Paid) return true;
    return CashPayment::Insert(
        {c.ShowId, c.MemberId(), c.EventFee, c.EventName, c.DisplayOrder, c.EventId, c.EventDrawId, c.EntryOrder}, now);
}

} // namespace

void clsContestant::setMemberId(int id)
{
    // The id goes in first because the name lookup binds m_memberId.
    m_memberId = id;
    LoadMemberName();
}

void clsContestant::LoadMemberName()
{
    Recordset rs = ModelSql::Query(QStringLiteral("select lastname, firstname from members where memberid = ?"), {m_memberId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        LastName = Text(r.Value(QStringLiteral("LastName")));
        FirstName = Text(r.Value(QStringLiteral("FirstName")));
    });
}

std::shared_ptr<clsContestant> clsContestant::Clone() const
{
    // The copy constructor brings the member id and names along, so no query runs.
    auto copy = std::make_shared<clsContestant>(*this);
    copy->DisplayOrder = 0;
    copy->EventName.clear();
    return copy;
}

void clsContestant::GetContestant()
{
    // Returning here comes before the reset below, so a slot without keys keeps its member.
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1) return;
    // An open slot gives no row in the query below, so without this reset the previously loaded
    // member would seem to fill it.
    m_memberId = 0;
    const auto cols = ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotReadByGet);
    const auto names = ColumnTable::Except(EntryColumns::MemberNames(), Names{});
    // The inner join leaves an open slot (member 0) or a slot whose member is gone without a row.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select ") + ColumnTable::NameList(cols, QStringLiteral("c")) + QStringLiteral(", ")
            + ColumnTable::NameList(names, QStringLiteral("m"))
            + QStringLiteral(" from EventDrawContestants c inner join Members m on c.MemberId = m.MemberId "
                             "where c.RaceId = ? and c.EventId = ? and c.EventDrawId = ? and c.EntryOrder = ? order by c.rowid"),
        {ShowId, EventId, EventDrawId, EntryOrder});
    // Each row overwrites the one before, so if several rows share the keys, the one with the
    // highest rowid stays.
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        for (const auto* c : cols) ColumnTable::Read(*c, *this, r.Value(QLatin1String(c->name)));
        for (const auto* c : names) ColumnTable::Read(*c, *this, r.Value(QLatin1String(c->name)));
    });
}

void clsContestant::CreateContestant()
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1) return;
    // The slot number, the row and its payment go in together, or not at all.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return;
    // The next number is one above the highest, not the first gap: slots 1 and 3 give 4, and an
    // entry without rows gives 0 + 1 = 1.
    if (EntryOrder == 0) {
        Recordset rs = ModelSql::Query(QStringLiteral("select coalesce(max(EntryOrder), 0) from EventDrawContestants "
                                                      "where RaceId = ? and EventId = ? and EventDrawId = ?"),
                                       {ShowId, EventId, EventDrawId});
        // An aggregate without grouping gives one row even over an empty table, so no row here
        // means the query failed.
        if (rs.Bof() || rs.Eof()) return;
        EntryOrder = ToInt(rs.Value(0)) + 1;
    }
    // One clock reading serves both the row's EntryDate and the payment.
    const QDateTime now = Clock::Now();
    ContestantRows::StampNew(*this, Values::IsoDateTime(now));
    const auto cols = ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotInserted);
    if (!ModelSql::Write(QStringLiteral("insert into EventDrawContestants (") + ColumnTable::NameList(cols)
                             + QStringLiteral(") values (") + ColumnTable::Marks(cols.size()) + ')',
                         ColumnTable::BindValues(cols, *this)))
        return;
    // Leaving before Commit keeps the row from going in without its payment. The object still
    // holds the number and stamp it was given.
    if (!WritePayment(*this, now)) return;
    tx.Commit();
}

// Overwrites whatever points, earnings and date the object carried, for instance from a copied
// entry, so a new row starts at zero. The batch add and the one-round-trip add use it too, which
// keeps new slots alike.
void ContestantRows::StampNew(clsContestant& c, const QString& stamp)
{
    c.Points = 0.0;
    c.Earnings = 0.0;
    c.EntryDate = stamp;
}

// Unlike CreateContestant, this does not number slots: the caller must have set EntryOrder on
// each. The optional first statement is written ahead of the slot rows, and the caller learns of a
// failure from the result.
bool ContestantRows::CreateAll(const std::vector<std::shared_ptr<clsContestant>>& newSlots, const BulkInsert::Statement* first,
                               const QDateTime& stampedAt)
{
    // Without slots only the given statement is left to run; with neither, there is nothing to
    // write and that is success.
    if (newSlots.empty()) return !first || ModelSql::Write(first->sql, first->values);
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    // A caller that has already stamped its own rows passes its time, so that the slots and
    // payments carry the same one.
    const QDateTime now = stampedAt.isValid() ? stampedAt : Clock::Now();
    const QString stamp = Values::IsoDateTime(now);
    static const auto cols = ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotInserted);
    static const QString names = ColumnTable::NameList(cols);
    for (const auto& c : newSlots) {
        // One slot with a missing key refuses the whole batch before anything is written, though
        // the slots before it have been stamped by then.
        if (c->ShowId < 1 || c->EventId < 1 || c->EventDrawId < 1 || c->EntryOrder < 1) return false;
        StampNew(*c, stamp);
    }
    // The values must follow the order of cols, since names was built from the same list and the
    // two are matched by position.
    const BulkInsert::RowValues row = [&](size_t i, QVariantList& values) { ColumnTable::AppendValues(cols, *newSlots[i], values); };
    const QString table = QStringLiteral("EventDrawContestants");
    if (!(first ? BulkInsert::RowsAfter(*first, table, names, cols.size(), newSlots.size(), row)
                : BulkInsert::Rows(table, names, cols.size(), newSlots.size(), row)))
        return false;
    // Payments follow once all the slot rows are in, one insert for each paid slot; a failure
    // returns before Commit.
    for (const auto& c : newSlots)
        if (!WritePayment(*c, now)) return false;
    return tx.Commit();
}

void clsContestant::UpdateContestant()
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1 || EntryOrder < 1) return;
    const auto cols = ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotUpdated);
    // The four key values are bound last because the where clause comes after the assignments.
    ModelSql::Write(QStringLiteral("update EventDrawContestants set ") + ColumnTable::Assignments(cols)
                        + QStringLiteral(" where RaceId = ? and EventId = ? and EventDrawId = ? and EntryOrder = ?"),
                    ColumnTable::BindValues(cols, *this) + QVariantList{ShowId, EventId, EventDrawId, EntryOrder});
}

void clsContestant::UpdateEventContestantRating(int iAssocId)
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1 || EntryOrder < 1) return;
    // An empty position and "Unassigned" in any case mean the same: the member's rating without a
    // position.
    const bool anyPosition = Description.isEmpty() || Description.toUpper() == QLatin1String("UNASSIGNED");
    QString sql = QStringLiteral("select RatingNumber from MemberRating where AssocId = ? and MemberId = ? and ");
    QVariantList params{iAssocId, m_memberId};
    if (anyPosition) {
        // Null needs its own test, because a comparison with = is not true for a null RatingDesc.
        sql += QStringLiteral("(RatingDesc = '' or RatingDesc = 'Unassigned' or RatingDesc is null)");
    } else {
        sql += QStringLiteral("RatingDesc = ?");
        params << Description;
    }
    // The rowid order settles which rating is last: with 3 stored first and 4.5 after it, 4.5 is
    // written.
    Recordset rs = ModelSql::Query(sql + QStringLiteral(" order by rowid"), params);
    if (rs.Bof() || rs.Eof()) return; // no rating there: the row keeps its own
    rs.MoveLast();                     // with several ratings the last one read is the one that stays
    // MemberId in the condition leaves the row alone when the table holds another member in this
    // slot. Only the table changes; this object's MemberRating stays as it was.
    ModelSql::Write(QStringLiteral("update EventDrawContestants set MemberRating = ? where RaceId = ? and EventId = ? "
                                   "and EventDrawId = ? and MemberId = ? and EntryOrder = ?"),
                    {Val(rs.Value(0)), ShowId, EventId, EventDrawId, m_memberId, EntryOrder});
}

void clsContestant::UpdateBackNo()
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1 || EntryOrder < 1) return;
    // Where a missing rating leaves the row alone, a member without a row here gets back number 0
    // written. The object's own BackNo does not change.
    int backNo = 0;
    Recordset rs = ModelSql::Query(QStringLiteral("select BackNo from members where MemberId = ?"), {m_memberId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { backNo = ToInt(r.Value(0)); });
    ModelSql::Write(QStringLiteral("update EventDrawContestants set BackNo = ? where RaceId = ? and EventId = ? "
                                   "and EventDrawId = ? and MemberId = ? and EntryOrder = ?"),
                    {backNo, ShowId, EventId, EventDrawId, m_memberId, EntryOrder});
}

// Deletes just the slot's row. The remaining slots are not renumbered: removing 2 of 1, 2, 3
// leaves 1 and 3. The object keeps its fields.
void clsContestant::RemoveContestant()
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1 || EntryOrder < 1) return;
    ModelSql::Write(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = ? "
                                   "and EntryOrder = ?"),
                    {ShowId, EventId, EventDrawId, EntryOrder});
}

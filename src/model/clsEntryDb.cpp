// Writing an entry to its EventDraw row and, when created, its contestant rows.
#include "model/clsEntry.h"

#include "core/Module1.h"
#include "model/ContestantRows.h"
#include "model/EntryColumns.h"
#include "model/EntryIds.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QStringList>

namespace {

// The insert's value of a column written from the action rather than the entry (kInsertStamped).
QVariant StampedValue(const char* column, const clsEntry& e)
{
    const bool ownGo = e.GoShowId == 0;
    if (qstricmp(column, "DateEntered") == 0) return Values::IsoDateTime(Clock::Now());
    if (qstricmp(column, "Status") == 0) return QString("");
    if (qstricmp(column, "Workstation") == 0) return Module1::WorkstationName;
    if (qstricmp(column, "UserId") == 0) return Module1::CurrentUserName;
    if (qstricmp(column, "GoRaceId") == 0) return ownGo ? e.ShowId : e.GoShowId;
    if (qstricmp(column, "GoEventId") == 0) return ownGo ? e.EventId : e.GoEventId;
    return QVariant();
}

// The update's assignment of a column whose stored value may stay: a DateEntered that is not a
// stored date-time, or a go show or event of 0 (the loaders leave them at 0: "not known here").
QString UpdateAssignment(const ColumnTable::Column<clsEntry>& c)
{
    const QString name = QLatin1String(c.name);
    if (qstricmp(c.name, "DateEntered") == 0) return name + QStringLiteral(" = coalesce(?, DateEntered)");
    if (qstricmp(c.name, "GoRaceId") == 0 || qstricmp(c.name, "GoEventId") == 0)
        return name + QStringLiteral(" = coalesce(nullif(?, 0), ") + name + ')';
    return name + QStringLiteral(" = ?");
}

QVariant UpdateValue(const ColumnTable::Column<clsEntry>& c, const clsEntry& e)
{
    if (qstricmp(c.name, "DateEntered") == 0 && !Values::FromIso(e.DateEntered).isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return ColumnTable::Value(c, e);
}

} // namespace

bool clsEntry::CreateEntry(bool bWithTimeScore, bool bEntryDraw, bool bOverrideLateEntry)
{
    if (ShowId < 1 || EventId < 1) return false;
    WriteTransaction tx(Module1::Db());
    const auto read = EntryIds::NextInEvent(tx, ShowId, EventId, SectionId, !bEntryDraw);
    if (!read) return false;
    const EntryIds::EventState& event = read->event;
    const bool late = event.locked && !bEntryDraw;
    const EntryIds::NewEntry* ids = &read->ids;

    EventDrawId = ids->EventDrawId;
    DisplayOrder = ids->DisplayOrder;
    AssignedToDraw = true;
    DrawNumber = 0;
    LateEntry = false;
    if (late) {
        // After every drawn entry, before the carry-overs parked at 9999.
        DrawNumber = ids->LateDrawNumber;
        LateEntry = !bOverrideLateEntry;
    }
    SectionDraw = 0;
    if (event.rotationLocked) {
        const auto next = EntryIds::NextSectionDraw(tx, ShowId, EventId, SectionId);
        if (!next) return false;
        SectionDraw = *next;
    }
    if (event.goId > 0) LateEntry = false; // a later go takes its entries from the earlier one
    if (!bWithTimeScore) {
        TimerTime = 0.0;
        PenaltyTime = 0.0;
        FinalTime = 0.0;
        Status.clear();
        NoPenned = 0;
        TimeStatus.clear();
        RunStatus = 0;
    }
    Earnings = QStringLiteral("0");
    Futurity = false;
    HandiCap = 0.0;
    if (EntryNumber.isEmpty()) EntryNumber = QString::number(DrawNumber);
    if (GoEventDrawId == 0) GoEventDrawId = EventDrawId;

    const auto cols = ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kNotInserted);
    QVariantList values;
    for (const auto* c : cols)
        values << (ColumnTable::Named(EntryColumns::kInsertStamped, c->name) ? StampedValue(c->name, *this) : ColumnTable::Value(*c, *this));
    if (!ModelSql::Write(QStringLiteral("insert into EventDraw (") + ColumnTable::NameList(cols) + QStringLiteral(") values (")
                             + ColumnTable::Marks(cols.size()) + ')',
                         values))
        return false;

    // Contestant rows that an entry of this id left behind in a file from before the show kept its
    // largest entry id must not join the new entry.
    if (!ModelSql::Write(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = ?"),
                         {ShowId, EventId, EventDrawId}))
        return false;

    // The stored slots, then open slots up to the event's number; rows are numbered 1, 2, ... in
    // slot order (the table holds none of this entry, so this is the numbering the contestant
    // would take itself).
    const int stored = static_cast<int>(m_contestants.size());
    std::vector<std::shared_ptr<clsContestant>> rows;
    for (int i = 0; i < std::max(stored, event.slotCount); ++i) {
        if (i >= stored) AddContestant(i);
        const auto c = Contestants(i);
        if (i >= stored) {
            c->StoreMemberId(0);
            c->StockId = 0;
            c->StockTypeId = 0;
            c->Description.clear();
            c->EventFee = 0.0;
            c->MemberRating = 0.0;
            c->BackNo = 0;
        }
        c->ShowId = ShowId;
        c->EventId = EventId;
        c->EventDrawId = EventDrawId;
        c->EntryOrder = i + 1;
        c->EventName = EventName;
        c->DisplayOrder = DisplayOrder;
        rows.push_back(c);
    }
    // All the slots in one insert; a slot that cannot be written leaves no entry.
    if (!ContestantRows::CreateAll(rows)) return false;
    return tx.Commit();
}

void clsEntry::UpdateEntry()
{
    QStringList assignments;
    QVariantList values;
    for (const auto* c : ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kNotUpdated)) {
        assignments << UpdateAssignment(*c);
        values << UpdateValue(*c, *this);
    }
    WriteColumns(assignments.join(QStringLiteral(", ")), values);
}

// One group of columns written back to the entry's row; nothing without the row's keys.
bool clsEntry::WriteColumns(const QString& assignments, QVariantList values) const
{
    if (!HasKeys()) return false;
    values << ShowId << EventId << EventDrawId;
    return ModelSql::Write(QStringLiteral("update EventDraw set ") + assignments
                               + QStringLiteral(" where RaceId = ? and EventId = ? and EventDrawId = ?"),
                           values);
}

void clsEntry::UpdateEntryStockNumber()
{
    WriteColumns(QStringLiteral("StockNumber = ?, StockType = ?"), {StockNumber, StockType});
}

bool clsEntry::UpdateRank()
{
    // No key check here: a blank slot (id 0) has nothing to save and that is no failure.
    if (EventDrawId < 1) return true;
    return ModelSql::Write(QStringLiteral("update EventDraw set Rank1 = ?, Rank2 = ? where RaceId = ? and EventId = ? and EventDrawId = ?"),
                           {Rank1, Rank2, ShowId, EventId, EventDrawId});
}

void clsEntry::UpdateSectionId()
{
    WriteColumns(QStringLiteral("SectionId = ?, SectionDraw = ?"), {SectionId, SectionDraw});
}

void clsEntry::UpdatePerfId()
{
    WriteColumns(QStringLiteral("PerfId = ?, PerfDraw = ?, PerfEventId = ?"), {PerfId, PerfDraw, PerfEventId});
}

bool clsEntry::DeleteRows(qint64 showId, int eventId, int eventDrawId)
{
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    const QVariantList key{showId, eventId, eventDrawId};
    const bool ok =
        ModelSql::Write(QStringLiteral("delete from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?"), key)
        && ModelSql::Write(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = ?"), key)
        && ModelSql::Write(QStringLiteral("delete from EventDrawJudge where RaceId = ? and EventId = ? and EventDrawId = ?"), key)
        // The money stays in the member's balance; a later entry with this id inherits none of it.
        && ModelSql::Write(QStringLiteral("update ShowPayments set EventDrawId = 0, EntryOrder = 0 "
                                          "where RaceId = ? and EventId = ? and EventDrawId = ?"),
                           key)
        // Copies made from it in any event of the show become entries of their own.
        && ModelSql::Write(QStringLiteral("update EventDraw set CarryOver = 0 where RaceId = ? and CarryOver = ?"), {showId, eventDrawId});
    return ok && tx.Commit();
}

bool clsEntry::RemoveEntry()
{
    if (!HasKeys() || !DeleteRows(ShowId, EventId, EventDrawId)) return false;
    // The row's own fields go back to a new entry's; the slots and the rest stay for the caller.
    for (const auto* c : ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kKeptOnRemove)) ColumnTable::Reset(*c, *this);
    return true;
}

// Single rows the ride-in screen writes directly: an entry row, a member, a horse or a stock row,
// each with its new id read inside the transaction of its insert; and the field copy of an entry.
#include "run/frmRideInLogic.h"

#include "core/Lookups.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "model/EntryIds.h"
#include "model/ModelSql.h"
#include "model/clsContestant.h"
#include "model/clsEntry.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "sheets/QuickAddName.h"

// Inserts one EventDraw row and returns its new EventDrawId, or 0 when no ids could be had, the
// insert failed or the commit did not go through. The three reference parameters are set only
// after the commit, so on 0 the caller's values stand unchanged. The new row is its own go:
// GoEventDrawId, GoRaceId and GoEventId repeat its own keys.
int frmRideInLogic::AddEventDrawId(qint64 iRaceId, int iEventId, int& iDrawNumber, bool& bLateEntry, int iCarryOver,
                                   int iCarryOverEventId, int& iEntryId)
{
    WriteTransaction tx(Module1::Db());
    const bool locked = Module1::IsEventLocked(iRaceId, iEventId);
    // A late draw number is asked for only when the event is locked and the entry is no
    // carry-over. Nothing has been inserted at the return below.
    const std::optional<EntryIds::NewEntry> ids = EntryIds::Next(tx, iRaceId, iEventId, locked && iCarryOver == 0);
    if (!ids) return 0;
    // With a late number of 57, a new entry in a locked event stores 57; a carry-over into the
    // same event stores 0, yet still gets LateEntry set, because that follows the lock alone.
    const int drawNumber = locked && iCarryOver == 0 ? ids->LateDrawNumber : 0;
    const QString now = Module1::CreatedText();
    // The 17 names here and the 17 values below pair up by position, so a column added to one list
    // needs its value at the same place in the other.
    QString columns = QStringLiteral("EventDrawId, RaceId, EventId, DrawNumber, LateEntry, Status, AssignedToDraw, DateEntered, "
                                     "GoEventDrawId, CarryOver, CarryOverEvent, DisplayOrder, GoRaceId, GoEventId, RunStatus, "
                                     "Workstation, UserId");
    QVariantList values{ids->EventDrawId, iRaceId,   iEventId,          drawNumber,         locked,  QString(),
                        true,             now,       ids->EventDrawId, iCarryOver,         iCarryOverEventId,
                        ids->DisplayOrder, iRaceId,  iEventId,          0,                  Module1::WorkstationName,
                        Module1::CurrentUserName};
    // EntryNumber is named only for a locked event and repeats the draw number as text, "0" for a
    // carry-over. Otherwise the column is left out of the insert.
    if (locked) {
        columns += QStringLiteral(", EntryNumber");
        values << QString::number(drawNumber);
    }
    // The marks are counted from the values, 17 or 18, so the optional EntryNumber needs no second
    // statement.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
    if (!ModelSql::Write(QStringLiteral("insert into EventDraw (") + columns + QStringLiteral(") values (") + marks.join(QStringLiteral(", "))
                             + QStringLiteral(")"),
                         values)
        || !tx.Commit())
        return 0;
    // iEntryId receives the display order, not the row's id; the id is the return value.
    iDrawNumber = drawNumber;
    bLateEntry = locked;
    iEntryId = ids->DisplayOrder;
    return ids->EventDrawId;
}

namespace {

// A member row and his place in the member list; 0 when it could not be written.
qint64 InsertMember(const QString& columns, const QVariantList& after, const QString& last, const QString& first)
{
    // Filled inside the lambda and used after it, for the member list and the result.
    qint64 id = 0;
    const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
        id = Module1::NextMemberId();
        if (id <= 0) return false;
        // One mark for the id, then one for each value in after, whose order must match the names
        // in columns.
        QStringList marks{QStringLiteral("?")};
        for (int i = 0; i < after.size(); ++i) marks << QStringLiteral("?");
        return ModelSql::Write(QStringLiteral("insert into Members (MemberId, ") + columns + QStringLiteral(") values (")
                                   + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                               QVariantList{id} + after);
    });
    if (!written) return 0;
    // The list in memory is extended only once the row is written, so a failed insert leaves no
    // member there without a row. With no list loaded this step is skipped.
    if (Module1::MemberList) MemberListOps::AppendSorted(*Module1::MemberList, {{last, first, id}});
    return id;
}

} // namespace

// Writes a member from one typed name and returns his id, or 0 when the insert failed. It does not
// look for a member who already has that name; a caller that cares must check first.
qint64 frmRideInLogic::AddContestant(const QString& sContestant)
{
    // Blanks around the last name go too here.
    const QuickAddName::Names names = QuickAddName::Split(sContestant);
    const QString last = names.last.trimmed(), first = names.first;
    const qint64 id = InsertMember(QStringLiteral("LastName, FirstName, CreateDate"), {last, first, Module1::CreatedText()}, last, first);
    if (id == 0) return 0;
    // The pickers are reloaded from the extended list, then the box gets the name as it was typed,
    // not the trimmed parts. The picker's index is not set to the new member here.
    LoadMembers();
    fields.cbxNameText = sContestant;
    return id;
}

// Writes a horse for a contestant, or a bull or bronc into the common stock, and returns the new
// id. The result is 0 for another type, for a refused name or horse, and for a failed write.
// iContestantId matters only for horses.
int frmRideInLogic::AddStock(const QString& sStockType, const QString& sStock, qint64 iContestantId)
{
    int id = 0;
    if (sStockType == QLatin1String("Contestant Horse")) {
        QString lastHorse;
        Recordset rs = Module1::ExecSql(QStringLiteral("select HorseName from Horses where MemberId = ? order by rowid"), {iContestantId});
        // Each row overwrites the one before, so the name of the row with the highest rowid
        // remains. If that name is not empty, no horse is added.
        ModelSql::ForEachRow(rs, [&](Recordset& r) { lastHorse = Values::Text(r.Value(0)); });
        if (!lastHorse.isEmpty()) return 0;
        const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
            id = Module1::NextHorseId(iContestantId);
            return id > 0 && ModelSql::Write(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName, CreateDate) values (?, ?, ?, ?)"),
                                             {id, iContestantId, sStock, Module1::CreatedText()});
        });
        // id may already hold a number when the insert fails, so the write's result decides what
        // is returned.
        return written ? id : 0;
    }
    if (sStockType != QLatin1String("Bulls") && sStockType != QLatin1String("Broncs")) return 0;
    const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
        // The name is checked per type: a "Dusty" among the Bulls does not stop a "Dusty" among
        // the Broncs. Returning false ends the write, and the method gives 0.
        Recordset known = ModelSql::Query(QStringLiteral("select count(*) from Stock where StockName = ? and StockType = ?"), {sStock, sStockType});
        if (known.Bof() || known.Eof() || Values::ToInt(known.Value(0)) > 0) return false;
        // The highest id is taken over both types, as they share the table: 41 gives 42, and an
        // empty table gives 1 through the coalesce.
        Recordset largest = ModelSql::Query(QStringLiteral("select coalesce(max(StockId), 0) from Stock"));
        if (largest.Bof() || largest.Eof()) return false;
        id = Values::ToInt(largest.Value(0)) + 1;
        return ModelSql::Write(QStringLiteral("insert into Stock (StockId, StockName, StockType, StockActive, CreateDate) values (?, ?, ?, ?, ?)"),
                               {id, sStock, sStockType, QStringLiteral("Yes"), Module1::CreatedText()});
    });
    return written ? id : 0;
}

// Writes a member with the Soundex codes of both names, then picks him in the name picker and puts
// him into the current grid row. Unlike AddContestant it does not reload the pickers but adds the
// one item itself.
void frmRideInLogic::AddMemberSoundex(const QString& lastName, const QString& firstName)
{
    const qint64 id = InsertMember(QStringLiteral("FirstName, LastName, LastNameSoundex, FirstNameSoundex"),
                                   {firstName, lastName, Module1::Soundex(lastName), Module1::Soundex(firstName)}, lastName, firstName);
    if (id == 0) return;
    Choice& names = fields.cbxName;
    names.Add(lastName + QStringLiteral(", ") + firstName, id);
    names.index = names.Count() - 1;
    fields.cbxNameText = names.Text();
    int row = m_lCurRow;
    // Without a current row the member stays written and picked; just the grid is left alone.
    if (row < 1 || row > m_grid.MaxRows()) return;
    EntryLine l = GetGridRow(row);
    // Rating, horse and entry count belonged to the row's former contestant and are cleared. The
    // line is read first so that its other values, such as position and fee, survive.
    l.rating = 0;
    l.memberName = fields.cbxNameText;
    l.memberId = id;
    l.stockName.clear();
    l.stockId = 0;
    l.entryCount = 0;
    PutGridRow(row, l);
}

// Copies an entry field by field in memory; nothing is written to the database. Ids are copied
// too, so dest then stands for the same EventDraw row as src.
void frmRideInLogic::CopyEntry(clsEntry& dest, clsEntry& src)
{
    dest.ShowId = src.ShowId;
    dest.EventId = src.EventId;
    dest.EventDrawId = src.EventDrawId;
    dest.DrawNumber = src.DrawNumber;
    dest.AssignedToDraw = src.AssignedToDraw;
    dest.TimerTime = src.TimerTime;
    dest.PenaltyTime = src.PenaltyTime;
    dest.FinalTime = src.FinalTime;
    dest.TimeStatus = src.TimeStatus;
    dest.DateEntered = src.DateEntered;
    dest.LateEntry = src.LateEntry;
    dest.Status = src.Status;
    dest.Earnings = src.Earnings;
    dest.carryover = src.carryover;
    dest.Futurity = src.Futurity;
    dest.DisplayOrder = src.DisplayOrder;
    dest.NoPenned = src.NoPenned;
    dest.GoEventDrawId = src.GoEventDrawId;
    dest.EntryName = src.EntryName;
    dest.EntryNumber = src.EntryNumber;
    dest.CarryOverEvent = src.CarryOverEvent;
    dest.HandiCap = src.HandiCap;
    dest.GoShowId = src.GoShowId;
    dest.GoEventId = src.GoEventId;
    dest.ContCnt = src.ContCnt;
    dest.MemberKey = src.MemberKey;
    dest.Rank = src.Rank;
    dest.RunStatus = src.RunStatus;
    dest.Workstation = src.Workstation;
    dest.UserId = src.UserId;
    dest.StockNumber = src.StockNumber;
    dest.StockType = src.StockType;
    dest.SectionId = src.SectionId;
    // ContCnt is the highest contestant index, not a number of contestants: 1 means indexes 0 and
    // 1, and a negative value means none. dest gets its contestants before the loop, which fills
    // existing ones and skips an index where either side has none.
    if (src.ContCnt >= 0) dest.AddContestant(src.ContCnt);
    for (int i = 0; i <= src.ContCnt; ++i) {
        const std::shared_ptr<clsContestant> from = src.Contestants(i);
        const std::shared_ptr<clsContestant> to = dest.Contestants(i);
        if (!from || !to) continue;
        to->ShowId = from->ShowId;
        to->EventId = from->EventId;
        to->EventDrawId = from->EventDrawId;
        to->StoreMemberId(from->MemberId());
        to->StockId = from->StockId;
        to->Description = from->Description;
        to->MemberRating = from->MemberRating;
        to->MemberDivision = from->MemberDivision;
        to->Points = from->Points;
        to->EventFee = from->EventFee;
        to->EntryDate = from->EntryDate;
        to->Earnings = from->Earnings;
        to->EntryOrder = from->EntryOrder;
        to->StockTypeId = from->StockTypeId;
        to->EventFeeDesc = from->EventFeeDesc;
        to->LastName = from->LastName;
        to->FirstName = from->FirstName;
        to->Bio = from->Bio;
        to->AllPoints = from->AllPoints;
    }
}

// "Update Entry" on the Update tab: the chosen member and horse take the slot of the row selected
// on the All sheet, when the entry as it would then stand keeps the event's caps.
#include "draw/frmDrawLogic.h"

#include "core/MemberList.h"
#include "core/Module1.h"
#include "model/EntryValidation.h"
#include "model/ModelSql.h"
#include "model/StaleView.h"
#include "model/clsMemberRating.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

namespace {

// An open slot read without its row carries its 0-based index; its row is numbered from 1.
int SlotOrder(clsContestant& c, int slot) { return c.MemberId() > 0 && c.EntryOrder > 0 ? c.EntryOrder : slot + 1; }

// One rule for caps on add and update: a failed cap or entries check refuses, as does a check
// that could not run. An open slot elsewhere or the same team entered again does not.
bool Refused(const EntryCheck& check)
{
    return !check.TeamCapOk || !check.IndivCapOk || !check.EntriesOk || !check.Problem.isEmpty();
}

} // namespace

void frmDrawLogic::cbxName_Click()
{
    fields.cbxHorse.Clear();
    const qint64 member = fields.cbxName.index >= 0 ? fields.cbxName.Data() : 0;
    if (member <= 0) return;
    Recordset rs = ModelSql::Query(QStringLiteral("select HorseName, HorseId from Horses where MemberId = ? "
                                                  "and coalesce(Deactivated, 0) = 0 order by HorseName, rowid"),
                                   {member});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { fields.cbxHorse.Add(r.Text(0), Values::ToLong(r.Value(1))); });
    if (fields.cbxHorse.Count() > 0) fields.cbxHorse.index = 0;
}

void frmDrawLogic::cbxName_DropDown()
{
    if (!MemberListOps::TakeInChanges()) return;
    const qint64 chosen = fields.cbxName.index >= 0 ? fields.cbxName.Data() : 0;
    LoadMemberCombo();
    fields.cbxName.index = chosen > 0 ? fields.cbxName.FindData(chosen) : -1;
    if (chosen > 0 && fields.cbxName.index < 0) fields.cbxHorse.Clear();
}

ActionResult frmDrawLogic::cmdUpdateEntry_Click()
{
    if (!m_bEventLoaded) return ActionResult::Declined();
    if (fields.activeSheet != 1) {
        Ask::MsgBox(QStringLiteral("You must be on the 'All' sheet to update an entry"), Ask::Buttons::OK, QStringLiteral("Update Entry"));
        return ActionResult::Declined();
    }
    const int row = PickedEntryRow(&AllSheet(), QStringLiteral("Update Entry"));
    if (row < 1) return ActionResult::Declined();
    const RowEntry r = EntryAtRow(1, row);
    clsEvent& ev = Event();
    const int n = ev.EventNoOfContestants;
    const int slot = static_cast<int>(AllSheet().TagValue(TagSlot, row));
    const int memberId = fields.cbxName.index >= 0 ? static_cast<int>(fields.cbxName.Data()) : 0;
    if (!r.entry || slot < 0 || slot >= n || memberId <= 0) return ActionResult::Declined();
    const int horseId = fields.cbxHorse.index >= 0 ? static_cast<int>(fields.cbxHorse.Data()) : 0;
    const QString horseName = fields.cbxHorse.index >= 0 ? fields.cbxHorse.Text() : QString();
    clsEntry& loaded = *r.entry;
    const int id = loaded.EventDrawId;

    // The entry as it would stand: the other slots keep their contestants.
    clsEntry updated;
    updated.ShowId = ev.ShowId;
    updated.EventId = ev.EventId;
    updated.SectionId = loaded.SectionId;
    updated.EventDrawId = id;
    updated.GetEntry();
    for (int k = 0; k < n; ++k) {
        updated.AddContestant(k);
        const auto c = updated.Contestants(k);
        const auto from = loaded.Contestants(k);
        c->ShowId = ev.ShowId;
        c->EventId = ev.EventId;
        c->EventDrawId = id;
        c->EntryOrder = SlotOrder(*from, k);
        c->Description = from->Description.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0 ? QString() : from->Description;
        if (k != slot) {
            c->StoreMemberId(from->MemberId());
            c->LastName = from->LastName;
            c->FirstName = from->FirstName;
            c->StockId = from->StockId;
            c->StockTypeId = from->StockTypeId;
            c->MemberRating = from->MemberRating;
            continue;
        }
        c->setMemberId(memberId);
        // The member's own horse; a stock animal of the slot stays with the slot.
        const bool stock = horseId <= 0 && from->StockTypeId == 1;
        c->StockId = stock ? from->StockId : horseId;
        c->StockTypeId = stock ? 1 : 0;
        clsMemberRating rating;
        rating.setMemberId(memberId);
        rating.AssocId = ev.EventAssocId;
        rating.RatingDesc = c->Description;
        rating.GetMemberRating();
        c->MemberRating = rating.MemberRating();
    }
    updated.RegenerateMemberKey(n);

    EntryCheck check;
    Module1::ValidateEntry(updated, check, ev, false, id);
    check.IsUpdate = true;
    if (Refused(check)) {
        if (m_host.ShowValidation) m_host.ShowValidation({check}, QStringLiteral("Update Entry"));
        return ActionResult::Declined();
    }

    // The slot's row in place (a slot that was open gets its row).
    const auto c = updated.Contestants(slot);
    const QString stockName = c->StockTypeId == 1 ? loaded.Contestants(slot)->StockName : horseName;
    int backNo = 0;
    const auto writes = [&] {
        backNo = Values::ToInt(ModelSql::Query(QStringLiteral("select BackNo from Members where MemberId = ?"), {memberId}).Value(0));
        const QVariantList keys{ev.ShowId, ev.EventId, id, c->EntryOrder};
        const bool exists =
            Values::ToInt(ModelSql::Query(QStringLiteral("select count(*) from EventDrawContestants where RaceId = ? and EventId = ? "
                                                         "and EventDrawId = ? and EntryOrder = ?"),
                                          keys)
                              .Value(0))
            > 0;
        if (exists)
            return ModelSql::Write(QStringLiteral("update EventDrawContestants set MemberId = ?, StockId = ?, StockTypeId = ?, "
                                                  "MemberRating = ?, BackNo = ? where RaceId = ? and EventId = ? and EventDrawId = ? "
                                                  "and EntryOrder = ?"),
                                   QVariantList{memberId, c->StockId, c->StockTypeId, c->MemberRating, backNo} + keys);
        return ModelSql::Write(QStringLiteral("insert into EventDrawContestants (MemberId, StockId, StockTypeId, MemberRating, BackNo, "
                                              "Description, RaceId, EventId, EventDrawId, EntryOrder) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               QVariantList{memberId, c->StockId, c->StockTypeId, c->MemberRating, backNo, c->Description} + keys);
    };
    // Only on the entry as this screen shows it.
    const ActionResult written = StaleView::Write(ev.ShowId, StaleView::Of(ev, {id}), QStringLiteral("Update Entry"),
                                                  [&] { return WriteTransaction::Perform(Module1::Db(), writes); });
    if (!written) return written;

    // Every loaded copy and the kept rows take the new contestant, so later moves and rebuilds carry it.
    for (clsEntry* copy : LoadedCopies(id)) {
        const auto to = copy->Contestants(slot);
        to->StoreMemberId(memberId);
        to->LastName = c->LastName;
        to->FirstName = c->FirstName;
        to->Bio = c->Bio;
        to->StockId = c->StockId;
        to->StockTypeId = c->StockTypeId;
        to->StockName = stockName;
        to->MemberRating = c->MemberRating;
        to->BackNo = backNo;
        to->EntryOrder = c->EntryOrder;
        double sum = 0.0;
        for (int k = 0; k <= copy->ContCnt; ++k) sum += copy->Contestants(k)->MemberRating;
        copy->TeamRating = sum;
        copy->MemberKey = updated.MemberKey;
        if (ev.EventHandicaps) copy->HandiCapVal = ev.HandiCap()->FindHandiCapVal(sum);
    }
    PatchKeptRows(id, c->EntryOrder,
                  {{QStringLiteral("MemberId"), memberId}, {QStringLiteral("StockId"), c->StockId},
                   {QStringLiteral("StockTypeId"), c->StockTypeId}, {QStringLiteral("MemberRating"), c->MemberRating},
                   {QStringLiteral("BackNo"), backNo}, {QStringLiteral("LastName"), c->LastName},
                   {QStringLiteral("FirstName"), c->FirstName}, {QStringLiteral("Bio"), c->Bio},
                   {QStringLiteral("HorseName"), stockName}});
    RefreshEntryBlocks(id);
    return written;
}

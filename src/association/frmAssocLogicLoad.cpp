/*
 * Turns the chosen downloaded show into a new show and lets the user merge members that the load
 * had to create into existing ones. cmdLoadShow takes the show id from fields, where
 * fpSpread3_Click put it, and lists the created members with their ids as row tags. MergeNewMember
 * works from those tags, so it depends on the grid that the load filled.
 */
#include "association/OnlineLoad.h"
#include "association/frmAssocLogic.h"
#include "core/MemberChanges.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "model/MemberMerge.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

namespace {

void NewMembersHeader(Grid::SpreadSheet& fpSpread4)
{
    fpSpread4.SetMaxRows(0);
    Grid::SetCaptions(fpSpread4, {QStringLiteral("Status"), QStringLiteral("Member Detail"), QStringLiteral("Merge")});
    fpSpread4.SetLock(Grid::Block::Cols(1, 2), true); // shown only; the Merge buttons stay pressable
}

} // namespace

ActionResult frmAssocLogic::cmdLoadShow(Grid::SpreadSheet& fpSpread4, const std::function<void()>& pump)
{
    Fields& f = fields;
    // toLongLong gives 0 for an empty or unreadable text, so the one test below covers both a
    // missing and an unusable choice.
    const qint64 downloaded = f.lblSelectedShowId.trimmed().toLongLong();
    if (downloaded <= 0)
        return ActionResult::Failed(QStringLiteral("Choose a downloaded show in the list of downloaded shows first."));
    // The choice can outlive its show, since RemoveShow leaves lblSelectedShowId as it is.
    if (Values::ToLong(Module1::ExecSql(QStringLiteral("select count(*) from EnShows where ShowId = ?"), {downloaded}).Value(0)) == 0)
        return ActionResult::Failed(QStringLiteral("The downloaded show %1 has been removed; choose another one.").arg(f.lblSelectedShow));
    NewMembersHeader(fpSpread4);
    const OnlineLoad::Outcome loaded = OnlineLoad::Load(downloaded, f.lblSelectedShow, [&](const QString& text) {
        f.lblProgress = text;
        pump();
    });
    if (!loaded.result.Ok) {
        f.lblProgress.clear();
        return ActionResult::Failed(QStringLiteral("The show was not loaded; nothing of it was written.\n\n") + loaded.result.Message);
    }
    // The vector counts from 0 and the grid from 1: created[0] goes to row 1. An empty list leaves
    // the grid with no rows.
    fpSpread4.SetMaxRows(int(loaded.created.size()));
    for (int row = 1; row <= int(loaded.created.size()); ++row) {
        const OnlineLoad::NewMember& m = loaded.created[size_t(row - 1)];
        fpSpread4.SetText(1, row, QStringLiteral("New"));
        fpSpread4.SetText(2, row, m.detail);
        fpSpread4.SetTag(2, row, m.id);
        fpSpread4.SetCellType(Grid::Block::Cell(3, row), Grid::CellType::Button(QStringLiteral("Merge")));
    }
    f.lblProgress = loaded.closing;
    return ActionResult::Done();
}

ActionResult frmAssocLogic::MergeNewMember(int row, Grid::SpreadSheet& fpSpread4, qint64 chosen)
{
    if (row < 1 || row > fpSpread4.MaxRows())
        return ActionResult::Declined();
    const qint64 created = fpSpread4.TagValue(2, row);
    // Merging a member into itself would end with that member deactivated, so it is declined along
    // with a missing choice.
    if (chosen <= 0 || chosen == created)
        return ActionResult::Declined();
    // The merge maps the new member's horses onto the chosen member's; it joins this transaction.
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        // The kept member comes first and the one given up second. If the merge fails, && skips
        // the deactivation and the transaction fails, so the new member is not deactivated with
        // its rows still unmoved.
        return MergeMembers(chosen, created, MergeFields{}).Ok
               && Module1::ExecOk(QStringLiteral("update Members set Deactivated = 1, %1 where MemberId = ?").arg(MemberChanges::StampSet()),
                                  {created});
    });
    // The list in memory follows only after the database change succeeded; it may also not exist,
    // hence the pointer test.
    if (done.Ok && Module1::MemberList)
        MemberListOps::Drop(*Module1::MemberList, created);
    if (done.Ok)
        fpSpread4.DeleteRows(row);
    return done;
}

// The "Sets" tab: the event's set size, the check that lists the members with two runs in one
// set, and the resolver that trades runs between sets. The rules are SetRules; here the boxes,
// the conflict list and the reload.
#include "draw/frmDrawLogic.h"

#include "draw/rules/SetRules.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"

#include <QHash>

namespace {

// The set size is a smallint on the server; 0 is no sets.
std::optional<int> SizeIn(const QString& box) { return Values::CheckedInt(box, 0, Values::SmallIntMax); }

// "Last, First" of every member entered in the event, read at once.
QHash<int, QString> MemberNames(qint64 showId, int eventId)
{
    QHash<int, QString> names;
    Recordset rs = ModelSql::Query(QStringLiteral("select MemberId, LastName, FirstName from Members where MemberId in "
                                                  "(select MemberId from EventDrawContestants where RaceId = ? and EventId = ?) "
                                                  "order by rowid"),
                                   {showId, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { names.insert(Values::ToInt(r.Value(0)), r.Text(1) + QStringLiteral(", ") + r.Text(2)); });
    return names;
}

} // namespace

int frmDrawLogic::GetSetSize(qint64 iRaceId, int iEventId) const { return SetRules::GetSetSize(iRaceId, iEventId); }

ActionResult frmDrawLogic::SetSetSize(qint64 iRaceId, int iEventId, int iEventSetSize)
{
    const ActionResult result = SetRules::SetSetSize(iRaceId, iEventId, iEventSetSize);
    if (result) LoadRotationSheet();
    return result;
}

ActionResult frmDrawLogic::txtSetSize_LostFocus()
{
    if (!m_bEventLoaded) return ActionResult::Declined();
    const clsEvent& ev = Event();
    const int stored = GetSetSize(ev.ShowId, ev.EventId);
    const std::optional<int> typed = SizeIn(fields.txtSetSize);
    if (!typed) {
        Ask::MsgBox(TypedNumber::WholeNumberNeeded(QStringLiteral("Set Size"), 0, Values::SmallIntMax), Ask::Buttons::OK,
                    QStringLiteral("Set Size"));
        fields.txtSetSize = QString::number(stored);
        return ActionResult::Declined();
    }
    const int size = *typed;
    if (size == stored) return ActionResult::Declined();
    return SetSetSize(ev.ShowId, ev.EventId, size);
}

void frmDrawLogic::cmdCheckSetConflicts_Click()
{
    const int size = SizeIn(fields.txtSetSize).value_or(0);
    if (size == 0 || !m_bEventLoaded) return;
    const clsEvent& ev = Event();
    Grid::SpreadSheet& list = m_sheets.fpSpread2;
    list.SetMaxRows(0);
    const std::vector<SetRules::SetConflict> conflicts = SetRules::Check(SetRules::ReadRuns(ev.ShowId, ev.EventId), size);
    QHash<int, QString> names;
    if (!conflicts.empty()) names = MemberNames(ev.ShowId, ev.EventId);
    const auto rows = SetRules::ConflictRows(conflicts, size, [&](int id) { return names.value(id, QStringLiteral(", ")); });
    list.SetMaxRows(static_cast<int>(rows.size()));
    for (int row = 1; row <= list.MaxRows(); ++row) {
        const SetRules::ListRow& r = rows[static_cast<size_t>(row - 1)];
        list.SetText(1, row, r.Name);
        list.SetText(2, row, r.Draw);
    }
    fields.Frame1Visible = true;
}

ActionResult frmDrawLogic::ResolveConflicts(int iSetSize)
{
    const clsEvent& ev = Event();
    SetResolver resolver(SetRules::RunsOf(Event()), iSetSize);
    resolver.ResolveConflicts();
    return resolver.Write(ev.ShowId, ev.EventId);
}

ActionResult frmDrawLogic::cmdResolve_Click()
{
    if (!m_bEventLoaded) return ActionResult::Declined();
    if (Ask::MsgBox(QStringLiteral("This may change ALL draw positions.  Are you sure?"), Ask::Buttons::OKCancel,
                    QStringLiteral("Resolve Set Conflicts"))
        != Ask::Answer::OK)
        return ActionResult::Declined();
    const ActionResult result = ResolveConflicts(SizeIn(fields.txtSetSize).value_or(0));
    if (!result) return result;
    // The sheets and every list show the running order as now stored.
    const int row = m_sheets.fpSpread9.FindRowByTag(ColEventName, Event().EventId);
    if (row > 0) fpSpread9_Click(ColEventName, row);
    return result;
}

/*
 * Fills three dependent lists and creates the round-robin event from what is chosen in them.
 * Choosing a show loads its events and selects the first, which in turn loads that event's
 * positions. Create checks all the choices before it calls the model, then reloads the lists and
 * puts the user's selection back.
 */
#include "results/frmResultsRoundRobinLogic.h"

#include "model/ChildEvent.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "model/clsRoundRobin.h"

namespace {

void Tell(const QString& text, Ask::Icon icon = Ask::Icon::Information)
{
    Ask::MsgBox(text, Ask::Buttons::OK, frmResultsRoundRobinLogic::kTitle, icon);
}

} // namespace

void frmResultsRoundRobinLogic::cbxRRShow_Click()
{
    fields.cbxRREvents.Clear();
    Recordset rs = ModelSql::Query(QStringLiteral("select EventName, EventId from ShowEvents where RaceId = ? order by EventOrder, EventId"),
                                   {fields.cbxRRShow.Data()});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { fields.cbxRREvents.Add(r.Text(0), r.IntValue(1)); });
    if (fields.cbxRREvents.Count() > 0) fields.cbxRREvents.index = 0;
    // Called even when the show has no events: cbxRREvents_Click clears the positions before it
    // looks at the index, so none remain from the previous show.
    cbxRREvents_Click();
}

void frmResultsRoundRobinLogic::cbxRREvents_Click()
{
    fields.cbxPositions.Clear();
    if (fields.cbxRREvents.index < 0) return;
    // Descriptions are not made distinct, so a position stored twice is listed twice; rowid keeps
    // such equals in a fixed order.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select Description from EventRoles where RaceId = ? and EventId = ? order by Description, rowid"),
        {fields.cbxRRShow.Data(), fields.cbxRREvents.Data()});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { fields.cbxPositions.Add(r.Text(0)); });
    if (fields.cbxPositions.Count() > 0) fields.cbxPositions.index = 0;
}

void frmResultsRoundRobinLogic::cmdCreate_Click()
{
    if (fields.cbxRRShow.index < 0) return Tell(QStringLiteral("Please choose a show"));
    if (fields.cbxRREvents.index < 0) return Tell(QStringLiteral("Please choose the event to make the round robin of"));
    if (fields.cbxPositions.index < 0) return Tell(QStringLiteral("Please choose a position"));
    const QString name = ChildEvent::TypedName(fields.txtEventName);
    if (name.isEmpty()) return Tell(ChildEvent::kNoName);
    const clsRoundRobin::Created made =
        clsRoundRobin::CreateRR(fields.cbxRRShow.Data(), name, fields.cbxPositions.Text(), static_cast<int>(fields.cbxRREvents.Data()));
    if (!made.Result.Ok)
        return Tell(QStringLiteral("Event: %1 was not created, and nothing of it was written: %2").arg(name, made.Result.Message),
                    Ask::Icon::Warning);
    Tell(QStringLiteral("Event: ") + name + QStringLiteral(" created. "));
    // The event list takes the new event; the chosen event and position stay chosen.
    const qint64 event = fields.cbxRREvents.Data();
    const QString position = fields.cbxPositions.Text();
    // Rebuilding the lists selects their first items, so the event and position were saved
    // beforehand. The event is found by its id and its positions are loaded before the position is
    // looked up by text.
    cbxRRShow_Click();
    fields.cbxRREvents.index = fields.cbxRREvents.FindData(event);
    cbxRREvents_Click();
    fields.cbxPositions.index = fields.cbxPositions.FindText(position);
}

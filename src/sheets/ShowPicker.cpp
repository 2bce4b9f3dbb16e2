/*
 * Fill stores each RaceId as its item's data, and PickLast finds the last show by that id, so Fill
 * has to run first.
 */
#include "sheets/ShowPicker.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

namespace ShowPicker {

void Fill(Choice& cbxRace)
{
    cbxRace.Clear();
    Recordset shows = Module1::ExecSql(QStringLiteral("select RaceName, RaceId from Shows order by rowid"));
    ModelSql::ForEachRow(shows, [&](Recordset& r) { cbxRace.Add(r.Text(0), Values::ToLong(r.Value(1))); });
}

bool PickLast(Choice& cbxRace)
{
    if (cbxRace.Count() == 0) return false;
    const qint64 lastShow = Module1::GetLastShow();
    if (lastShow <= 0) return false;
    const int at = cbxRace.FindData(lastShow);
    // The box is known to have items here, so index 0 is a valid fallback.
    cbxRace.index = at >= 0 ? at : 0;
    return true;
}

} // namespace ShowPicker

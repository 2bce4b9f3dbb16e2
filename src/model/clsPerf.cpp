/*
 * Reads one perf's row and takes over its entries, which come from LoadEntries or from
 * clsEvent::BuildPerfs.
 */
#include "model/clsPerf.h"

#include "model/EntryLoader.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

bool clsPerf::GetPerf()
{
    bool failed = false;
    Recordset rs = ModelSql::Query(QStringLiteral("select PerfName, PerfCount, DrawLocked from EventPerfs "
                                                  "where ShowId = ? and PerfEventId = ? and PerfId = ? order by rowid"),
                                   {ShowId, PerfEventId, PerfId}, failed);
    // If no row matches, the fields stay as they were and the result is still true; false means
    // the read failed.
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        PerfName = Values::Text(r.Value(QStringLiteral("PerfName")));
        PerfCount = Values::ToInt(r.Value(QStringLiteral("PerfCount")));
        DrawLocked = Values::ToBool(r.Value(QStringLiteral("DrawLocked")));
    });
    return !failed;
}

void clsPerf::LoadEntries(int /*iSort*/)
{
    TakeLoaded(EntryLoader::LoadPerf(ShowId, PerfEventId, PerfId, EventNoOfContestants));
}

void clsPerf::TakeLoaded(EntryLoader::Result loaded)
{
    // Has to come before the entries are moved out. An empty result leaves EventId unchanged.
    if (!loaded.Entries.empty()) EventId = loaded.LastEventId;
    TakeEntries(std::move(loaded.Entries));
}

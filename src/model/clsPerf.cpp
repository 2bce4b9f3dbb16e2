#include "model/clsPerf.h"

#include "model/EntryLoader.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

void clsPerf::GetPerf()
{
    Recordset rs = ModelSql::Query(QStringLiteral("select PerfName, PerfCount, DrawLocked from EventPerfs "
                                                  "where ShowId = ? and PerfEventId = ? and PerfId = ? order by rowid"),
                                   {ShowId, PerfEventId, PerfId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        PerfName = Values::Text(r.Value(0));
        PerfCount = Values::ToInt(r.Value(1));
        DrawLocked = Values::ToBool(r.Value(2));
    });
}

void clsPerf::LoadEntries(int /*iSort*/)
{
    EntryLoader::Result loaded = EntryLoader::LoadPerf(ShowId, PerfEventId, PerfId, EventNoOfContestants);
    if (!loaded.Entries.empty()) EventId = loaded.LastEventId;
    TakeEntries(std::move(loaded.Entries));
}

/*
 * Fills a rotation from two sources: its own settings by a query on its key, and its entries from
 * rows the caller already holds.
 */
#include "model/clsSection.h"

#include "model/EntryLoader.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

// Should several rows match, the last by rowid wins. Finding no row still returns true, with the
// fields as they were.
bool clsSection::GetSection()
{
    bool failed = false;
    Recordset rs = ModelSql::Query(QStringLiteral("select SectionName, SectionCount, DrawLocked from EventSections "
                                                  "where ShowId = ? and EventId = ? and SectionId = ? order by rowid"),
                                   {ShowId, EventId, SectionId}, failed);
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        SectionName = Values::Text(r.Value(0));
        SectionCount = Values::ToInt(r.Value(1));
        DrawLocked = Values::ToBool(r.Value(2));
    });
    return !failed;
}

void clsSection::LoadEntries(int iSort, Recordset& oRSEntries)
{
    TakeEntries(EntryLoader::LoadRotation(oRSEntries, ShowId, EventId, SectionId, EventNoOfContestants, iSort).Entries);
}

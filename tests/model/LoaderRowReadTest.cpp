// The loaders' queries read straight from SQLite's statement give what QtSql gives them.
#include "model/EntryLoader.h"
#include "support/BothReads.h"
#include "support/ShowDb.h"

using LoaderRowReadTest = ShowDbTest;

// The rows are chosen to differ in the ways two readers could disagree: text with quotes, an
// apostrophe, a backslash and non-ASCII letters, nulls in text and number columns, and a NaN.
TEST_F(LoaderRowReadTest, TheLoadersQueriesReadAsQtSqlReadsThem)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show, QStringLiteral("Team \"Roping\""), QStringLiteral("Time"), 2);
    const int ann = AddMember(QStringLiteral("Ann"), QStringLiteral("O'Neil"));
    const int bea = AddMember(QStringLiteral("B\u00e9a \u540d"), QStringLiteral("Back\\slash"));
    // Each draw has its gap in another column: PerfDraw is null for 1, EntryName for 2, DrawNumber
    // for 3, and FinalTime is NaN for 4. DrawNumber is 5 - d, so it falls as DisplayOrder rises.
    for (int d = 1; d <= 4; ++d) {
        Sql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, EntryName, DisplayOrder, DrawNumber, FinalTime, "
                           "RunStatus, PerfEventId, PerfId, PerfDraw) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {show, event, d, d == 2 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("Team '%1'").arg(d)), d,
             d == 3 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(5 - d), d == 4 ? QVariant(qQNaN()) : QVariant(4.5 + d), d % 2,
             event, d % 2 + 1, d == 1 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(d)});
        // Draw 4 gets one contestant and the others two, and slot 1 has a null Description.
        for (int slot = 0; slot < (d == 4 ? 1 : 2); ++slot)
            Sql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, Description) "
                               "values (?, ?, ?, ?, ?, ?)"),
                {show, event, d, slot, slot == 0 ? ann : bea, slot == 0 ? QStringLiteral("Header") : QString()});
    }
    BothReads::ExpectSame(EntryLoader::EventSql(1), EntryLoader::EventSqlValues(show, event));
    BothReads::ExpectSame(EntryLoader::EventSql(2), EntryLoader::EventSqlValues(show, event));
}


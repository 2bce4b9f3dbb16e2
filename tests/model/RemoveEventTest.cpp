/*
 * Checks the removal and the backup copy of a whole event against the database. For the removal,
 * the table list is built from the schema catalogue, and rows are planted for three events: the
 * one to remove, a neighbour in the same show and an event with the same id in another show.
 * Counts from before and after then show that only the first one's rows went, apart from rows of
 * the neighbour that point at it. The backup tests build on the same counting helper and compare
 * the copy with its source as text, then try a copy that the database refuses.
 */
#include "HeldListFixture.h"

#include "core/Catalogue.h"

#include <map>

namespace {

// Tables that point at an event by another column than EventId, with their show column for it.
struct Link {
    const char* table;
    const char* showColumn;
    const char* eventColumn;
};
// A row here can belong to one event and point at another, so a delete by EventId alone would
// leave it behind. In GoEvents the show column is that of the source as well, SrcRaceId beside
// SrcEventId.
const Link kLinks[] = {
    {"ShowEventsGo", "RaceId", "GoEventId"},
    {"GoEventsSelected", "RaceId", "EventGoId"},
    {"GoEvents", "SrcRaceId", "SrcEventId"},
    {"showeventcarryover", "raceid", "carryovereventid"},
    {"EventPerfs", "ShowId", "PerfEventId"},
};

// Every table keyed by show and event, with its show column. Left out: the printed-cheque log
// (never deleted), the online-entry tables (their ShowId is a download) and an unused copy table.
std::map<QString, QString> EventTables()
{
    std::map<QString, QString> tables;
    for (const auto& t : TableValidate::Catalogue()) {
        if (t.name == QLatin1String("CheckAudit") || t.name.startsWith(QLatin1String("En"))
            || t.name == QLatin1String("CEEventDrawContestants"))
            continue;
        QString show;
        bool event = false;
        for (const auto& c : t.columns) {
            // Matches without regard to case but keeps the column's own spelling for the SQL; with
            // both RaceId and ShowId in a table, the later column wins.
            if (c.Name.compare(QLatin1String("RaceId"), Qt::CaseInsensitive) == 0
                || c.Name.compare(QLatin1String("ShowId"), Qt::CaseInsensitive) == 0)
                show = c.Name;
            if (c.Name.compare(QLatin1String("EventId"), Qt::CaseInsensitive) == 0) event = true;
        }
        if (!show.isEmpty() && event) tables[t.name] = show;
    }
    return tables;
}

class RemoveEventTest : public HeldListTest {
protected:
    int Count(const QString& table, const QString& where, const QVariantList& params)
    {
        return Values::ToInt(Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where, params));
    }
};

} // namespace

TEST_F(RemoveEventTest, LeavesNoRowOfTheEventAndOtherEventsUntouched)
{
    const qint64 show = AddShow();
    const qint64 otherShow = AddShow(QStringLiteral("Fall Show"));
    const int removed = AddEvent(show, QStringLiteral("Heading"));
    const int kept = AddEvent(show, QStringLiteral("Heeling"));
    ASSERT_EQ(AddEvent(otherShow, QStringLiteral("Heading")), removed); // the same id in another show

    const auto tables = EventTables();
    // Guards the loops below: with an empty catalogue they would pass without checking anything.
    ASSERT_GE(tables.size(), 15u);
    for (const auto& [table, showColumn] : tables) {
        if (table.compare(QLatin1String("ShowEvents"), Qt::CaseInsensitive) == 0) continue; // made above
        // The third pair shares its event id with the first, so a delete that forgets the show
        // would be caught.
        for (auto [s, e] : {std::pair{show, removed}, {show, kept}, {otherShow, removed}})
            Insert(table, {{showColumn, s}, {"EventId", e}});
    }
    for (const Link& l : kLinks)
        for (auto [s, e] : {std::pair{show, removed}, {show, kept}, {otherShow, removed}}) {
            Columns row{{l.showColumn, s}, {l.eventColumn, e}};
            // The owner is the kept event even where the row points at the removed one, which
            // makes it a row that only the link column can find.
            if (QLatin1String(l.table) != QLatin1String("EventPerfs")) row.push_back({"EventId", kept});
            if (QLatin1String(l.table) == QLatin1String("GoEvents")) row.push_back({"RaceId", s}); // a go of the same show
            Insert(QString::fromLatin1(l.table), row);
        }
    // Entries of the kept event: a copy of an entry of the removed one, one in its perf group.
    const int source = 501;
    AddEntryRow(show, removed, source);
    // 502 is a copy of 501 in the removed event, and 503 has its place in a perf group of that
    // event; both must lose the link but keep their row.
    AddEntryRow(show, kept, 502, {{"CarryOver", source}, {"CarryOverEvent", removed}});
    AddEntryRow(show, kept, 503, {{"PerfEventId", removed}, {"PerfId", 1}, {"PerfDraw", 3}});
    Insert(QStringLiteral("ShowPayments"), {{"RaceId", show}, {"MemberId", 8}, {"Amount", 40.0}, {"EventId", removed}, {"EventDrawId", source}});

    // Taken after the last insert and before the removal, so a difference later comes from the
    // removal alone.
    std::map<QString, int> keptRows, otherShowRows;
    for (const auto& [table, showColumn] : tables) {
        keptRows[table] = Count(table, showColumn + QStringLiteral(" = ? and EventId = ?"), {show, kept});
        otherShowRows[table] = Count(table, showColumn + QStringLiteral(" = ?"), {otherShow});
    }
    // One row each from ShowEventsGo, GoEventsSelected, GoEvents and showeventcarryover;
    // EventPerfs gets no EventId here and so adds none.
    const int linkRowsOfKept = 4; // the link rows above of the kept event that point at the removed one

    clsEvent event;
    event.ShowId = show;
    event.EventId = removed;
    ASSERT_TRUE(event.RemoveEvent());

    int keptLost = 0;
    for (const auto& [table, showColumn] : tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(Count(table, showColumn + QStringLiteral(" = ? and EventId = ?"), {show, removed}), 0);
        EXPECT_EQ(Count(table, showColumn + QStringLiteral(" = ?"), {otherShow}), otherShowRows[table]);
        // Losses are added up over the tables instead of being checked one by one, because the
        // kept event may lose its link rows and nothing else.
        keptLost += keptRows[table] - Count(table, showColumn + QStringLiteral(" = ? and EventId = ?"), {show, kept});
    }
    EXPECT_EQ(keptLost, linkRowsOfKept);
    for (const Link& l : kLinks) {
        SCOPED_TRACE(l.table);
        EXPECT_EQ(Count(QString::fromLatin1(l.table), QString::fromLatin1(l.showColumn) + QStringLiteral(" = ? and ") + l.eventColumn
                                                          + QStringLiteral(" = ?"),
                        {show, removed}),
                  0);
    }
    // The kept event's entries stay, unlinked from what went.
    EXPECT_EQ(Count(QStringLiteral("EventDraw"), QStringLiteral("RaceId = ? and EventDrawId = 502 and CarryOver = 0"), {show}), 1);
    EXPECT_EQ(Count(QStringLiteral("EventDraw"), QStringLiteral("RaceId = ? and EventDrawId = 503 and PerfId = 0 and PerfDraw = 0"), {show}), 1);
    // The payment no longer counts under the removed event, yet its 40.0 still belongs to member
    // 8.
    EXPECT_EQ(Values::Val(Scalar(QStringLiteral("select sum(Amount) from ShowPayments where RaceId = ? and MemberId = 8"), {show})), 40.0);
    EXPECT_EQ(event.EventId, removed);
}

namespace {

// A drawn, locked event with positions, three divisions, two bands and two entries.
class BackupTest : public RemoveEventTest {
protected:
    void SetUp() override
    {
        RemoveEventTest::SetUp();
        show = AddShow();
        source = AddEvent(show, QStringLiteral("Heading"), QStringLiteral("3D"), 2);
        // The source is locked so that the 0 expected in the copy proves a change.
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventLocked"), 1, show, source);
        AddPositionRow(show, source, QStringLiteral("Header"));
        for (auto [division, split] : {std::pair{1, 0.5}, {2, 1.0}, {3, 9999.0}}) AddDivisionRow(show, source, division, split);
        AddBand(show, source, 1, 2, 0, 5);
        AddBand(show, source, 2, 1, 6, 10);
        member = AddMember(QStringLiteral("Cody"), QStringLiteral("Hand"));
    }
    // Kept apart from SetUp so that a test can back up the event while it has no entries.
    void AddEntries()
    {
        for (int id : {1, 2}) {
            AddEntryRow(show, source, id, {{"DrawNumber", id}, {"EntryNumber", QString::number(10 + id)}, {"DisplayOrder", id},
                                           {"FinalTime", 7.5}, {"RunStatus", 5}});
            AddContestantRow(show, source, id, 1, member, {{"Description", "Header"}});
        }
    }
    // Fields are joined by spaces and rows by semicolons, so that one comparison covers values,
    // order and row count: two entries read as "1 1;2 2", and no rows as an empty string.
    QString Rows(const QString& sql, int event)
    {
        QStringList rows;
        Recordset rs = Sql(sql, {show, event});
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.FieldCount(); ++i) fields << Values::Text(rs.Value(i));
            rows << fields.join(' ');
        }
        return rows.join(';');
    }
    QString Tables(int event)
    {
        return Rows(QStringLiteral("select Division, Split from EventDivisions where RaceId = ? and EventId = ? order by Division"), event)
               + '|'
               + Rows(QStringLiteral("select HandicapId, Handicap, BegRating, EndRating from EventHandicaps where RaceId = ? and EventId = ? "
                                     "order by HandicapId"),
                      event);
    }
    void Open(clsEvent& e)
    {
        e.ShowId = show;
        e.EventId = source;
    }

    qint64 show = 0;
    int source = 0;
    int member = 0;
};

} // namespace

TEST_F(BackupTest, CopiesTheEventUnlockedWithItsTablesAndEntries)
{
    AddEntries();
    clsEvent event;
    Open(event);
    ASSERT_TRUE(event.Backup(QStringLiteral("Heading DrawPot Backup")));
    // Event ids run on within the show, so the copy gets the one after the source.
    const int copy = source + 1;
    EXPECT_EQ(event.EventId, source);

    EXPECT_EQ(Rows(QStringLiteral("select EventName, EventFormat, EventLocked, EventNoOfContestants from ShowEvents "
                                  "where RaceId = ? and EventId = ?"),
                   copy),
              QStringLiteral("Heading DrawPot Backup 3D 0 2"));
    EXPECT_EQ(Tables(copy), Tables(source));
    EXPECT_EQ(Rows(QStringLiteral("select SectionId, SectionName from EventSections where ShowId = ? and EventId = ?"), copy),
              QStringLiteral("1 Unassigned"));
    EXPECT_EQ(Rows(QStringLiteral("select Description from EventRoles where RaceId = ? and EventId = ?"), copy), QStringLiteral("Header"));
    // New entries, not drawn, with their team numbers, results and contestants.
    EXPECT_EQ(Rows(QStringLiteral("select EventDrawId, DrawNumber, EntryNumber, FinalTime, RunStatus, LateEntry from EventDraw "
                                  "where RaceId = ? and EventId = ? order by DisplayOrder"),
                   copy),
              QStringLiteral("3 0 11 7.5 5 0;4 0 12 7.5 5 0"));
    EXPECT_EQ(Count(QStringLiteral("EventDrawContestants"), QStringLiteral("RaceId = ? and EventId = ? and MemberId = ?"), {show, copy, member}), 2);
    // The source is as it was.
    EXPECT_EQ(Rows(QStringLiteral("select EventDrawId, DrawNumber from EventDraw where RaceId = ? and EventId = ? order by EventDrawId"), source),
              QStringLiteral("1 1;2 2"));
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select count(*) from ShowEvents where RaceId = ?"), {show})), 2);
}

TEST_F(BackupTest, AnEventWithoutEntriesAndACopyThatCannotBeWritten)
{
    clsEvent event;
    Open(event);
    ASSERT_TRUE(event.Backup(QStringLiteral("Empty copy")));
    EXPECT_EQ(Tables(source + 1), Tables(source));
    EXPECT_EQ(Count(QStringLiteral("EventSections"), QStringLiteral("ShowId = ? and EventId = ?"), {show, source + 1}), 1);
    EXPECT_EQ(Count(QStringLiteral("EventDraw"), QStringLiteral("RaceId = ? and EventId = ?"), {show, source + 1}), 0);

    // The database refuses the entries: no part of the copy stays in the show.
    AddEntries();
    // The refusal comes at the contestants, so an event row or table rows written before them and
    // left behind would show up in the counts below.
    RefuseWrites(QStringLiteral("EventDrawContestants"), QStringLiteral("insert"));
    ExpectSqlFailures();
    EXPECT_FALSE(event.Backup(QStringLiteral("Second copy")));
    // The first copy holds source + 1, so the failed one would have been source + 2.
    for (const char* table : {"ShowEvents", "EventDraw", "EventDivisions", "EventHandicaps", "EventRoles"})
        EXPECT_EQ(Count(QString::fromLatin1(table), QStringLiteral("RaceId = ? and EventId = ?"), {show, source + 2}), 0) << table;
    // EventSections names its show column ShowId, so it cannot share the loop's condition.
    EXPECT_EQ(Count(QStringLiteral("EventSections"), QStringLiteral("ShowId = ? and EventId = ?"), {show, source + 2}), 0);
}

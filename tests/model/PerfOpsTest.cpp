#include "ModelDb.h"
#include "model/EntryColumns.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

namespace {

// An event with two later gos; all three share the first go's perfs.
class PerfOpsTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        first = AddEvent(show, QStringLiteral("Heading Go 1"));
        for (int i = 2; i <= 3; ++i) {
            gos.push_back(AddEvent(show, QStringLiteral("Heading Go %1").arg(i)));
            SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), first, show, gos.back());
        }
        Open(event, first);
    }
    // As the screens do: the perf group is the first go's id.
    void Open(clsEvent& e, int eventId)
    {
        e.ShowId = show;
        e.EventId = eventId;
        e.GetEvent();
        e.PerfEventId = e.EventGoId != 0 ? e.EventGoId : e.EventId;
    }
    int Enter(int eventId, int perf, int perfDraw)
    {
        const int id = ++lastEntry;
        AddEntryRow(show, eventId, id, {{"PerfEventId", first}, {"PerfId", perf}, {"PerfDraw", perfDraw}, {"DisplayOrder", id}});
        AddContestantRow(show, eventId, id, 1, 0);
        return id;
    }
    QStringList Rows()
    {
        QStringList rows;
        Recordset rs = Sql(QStringLiteral("select PerfId, PerfName, PerfCount, PerfOrder from EventPerfs where ShowId = ? and PerfEventId = ? "
                                          "order by PerfId"),
                           {show, first});
        for (; !rs.Eof(); rs.MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4").arg(Values::Text(rs.Value(0)), Values::Text(rs.Value(1)), Values::Text(rs.Value(2)),
                                                    Values::Text(rs.Value(3)));
        return rows;
    }

    qint64 show = 0;
    int first = 0;
    std::vector<int> gos;
    int lastEntry = 0;
    clsEvent event;
};

} // namespace

TEST_F(PerfOpsTest, TheGosOfAnEventShareOnePerfNumbering)
{
    event.LoadPerfs(1);
    EXPECT_EQ(event.PerfCount, -1);
    EXPECT_EQ(event.PerfCreate(QStringLiteral("Friday")), 1);
    EXPECT_EQ(event.PerfCreate(QStringLiteral("Saturday")), 2);
    clsEvent go;
    Open(go, gos[1]);
    EXPECT_EQ(go.PerfEventId, first);
    EXPECT_EQ(go.PerfCreate(QStringLiteral("Sunday's Slack")), 3);
    EXPECT_EQ(Rows(), QStringList({"1 Friday 0 1", "2 Saturday 0 2", "3 Sunday's Slack 0 3"}));

    // A perf lists the entries of every go of the group, in perf draw order.
    const int e1 = Enter(first, 2, 2);
    const int e2 = Enter(gos[0], 2, 3);
    const int e3 = Enter(gos[1], 2, 1);
    Enter(first, 1, 1);
    go.LoadPerfs(1);
    ASSERT_EQ(go.PerfCount, 2);
    const auto saturday = go.Perf(1);
    EXPECT_EQ(saturday->PerfName, QStringLiteral("Saturday"));
    ASSERT_EQ(saturday->EntryCnt, 2);
    EXPECT_EQ(saturday->Entry(0)->EventDrawId, e3);
    EXPECT_EQ(saturday->Entry(1)->EventDrawId, e1);
    EXPECT_EQ(saturday->Entry(2)->EventDrawId, e2);
    EXPECT_EQ(go.Perf(2)->EntryCnt, -1);
    EXPECT_EQ(go.Perf(3)->PerfId, 0);
    EXPECT_EQ(go.Perf(-1)->PerfId, 0);
}

TEST_F(PerfOpsTest, UpdateReorderAndRemove)
{
    event.PerfCreate(QStringLiteral("Friday"));
    event.PerfCreate(QStringLiteral("Saturday"));
    const int moved = Enter(gos[0], 2, 4);
    const int stays = Enter(first, 1, 1);
    event.GetPerfs();

    event.PerfUpdate(7, QStringLiteral("None"), 3); // not in the list: nothing written
    event.PerfUpdate(1, QStringLiteral("Fri"), 40);
    EXPECT_EQ(Rows(), QStringList({"1 Fri 40 1", "2 Saturday 0 2"}));
    EXPECT_EQ(event.Perf(0)->PerfCount, 40);

    event.PerfReorder(1, 2);
    EXPECT_EQ(Rows(), QStringList({"1 Fri 40 2", "2 Saturday 0 1"}));
    EXPECT_EQ(event.Perf(0)->PerfId, 2);
    EXPECT_EQ(event.Perf(0)->EntryCnt, 0); // reloaded without entries

    event.PerfRemove(2);
    EXPECT_EQ(Rows(), QStringList({"1 Fri 40 2"}));
    ASSERT_EQ(event.PerfCount, 0); // reloaded with entries
    EXPECT_EQ(event.Perf(0)->EntryCnt, 0);
    EXPECT_EQ(event.Perf(0)->Entry(0)->EventDrawId, stays);
    // Its entries, in any go, are in no perf, so a new perf 2 starts empty.
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select count(*) from EventDraw where EventDrawId = ? and PerfId = 0 and PerfDraw = 0"),
                                   {moved})),
              1);
    EXPECT_EQ(event.PerfCreate(QStringLiteral("Saturday")), 2);
    event.LoadPerfs(1);
    EXPECT_EQ(event.Perf(1)->EntryCnt, -1);
}

namespace {

// Every stored field of every perf's entries and slots, with the perf's own event.
QStringList PerfEntries(clsEvent& e)
{
    QStringList out;
    for (int p = 0; p <= e.PerfCount; ++p) {
        const auto perf = e.Perf(p);
        out << QStringLiteral("perf %1 of event %2").arg(perf->PerfId).arg(perf->EventId);
        for (int i = 0; i <= perf->EntryCnt; ++i) {
            clsEntry& entry = *perf->Entry(i);
            QStringList fields{entry.EventName, QString::number(entry.EventId), entry.MemberKey, Values::NumberText(entry.TeamRating)};
            for (const auto& c : EntryColumns::EventDraw()) fields << Values::Text(ColumnTable::Value(c, entry));
            for (int k = 0; k <= entry.ContCnt; ++k) {
                const auto slot = entry.Contestants(k);
                for (const auto& c : EntryColumns::Contestants()) fields << Values::Text(ColumnTable::Value(c, *slot));
                for (const auto& c : EntryColumns::MemberNames()) fields << Values::Text(ColumnTable::Value(c, *slot));
            }
            out << fields.join(QLatin1Char('|'));
        }
    }
    return out;
}

} // namespace

TEST_F(PerfOpsTest, PerfsBuiltFromTheLoadedRowsAreThePerfsTheQueryReads)
{
    // An event of its own perf group: two-contestant entries in two perfs, drawn and undrawn (no
    // perf draw stored), one without contestant rows, one in no perf.
    const int barrels = AddEvent(show, QStringLiteral("Barrels"), QStringLiteral("Time"), 2);
    clsEvent own;
    Open(own, barrels);
    own.PerfCreate(QStringLiteral("Friday"));
    own.PerfCreate(QStringLiteral("Saturday"));
    const int smith = AddMember(QStringLiteral("John"), QStringLiteral("O'Smith"));
    const int jones = AddMember(QStringLiteral("Ann"), QStringLiteral("Jones"));
    auto enter = [&](int perf, const QVariant& perfDraw, int slotCount) {
        const int id = ++lastEntry;
        AddEntryRow(show, barrels, id, {{"PerfEventId", barrels}, {"PerfId", perf}, {"PerfDraw", perfDraw}, {"DisplayOrder", id},
                                        {"DrawNumber", 10 - id}, {"FinalTime", 15.25 + id}, {"TimeStatus", QStringLiteral("OK")}});
        for (int k = 0; k < slotCount; ++k) AddContestantRow(show, barrels, id, k, k == 0 ? smith : jones, {{"MemberRating", 2.5 * (k + 1)}});
        return id;
    };
    enter(2, 2, 2);
    enter(1, QVariant(), 2);
    enter(2, 1, 1);
    enter(1, 1, 2);
    enter(1, 3, 0);
    enter(0, 0, 2);
    enter(2, QVariant(), 2);

    auto both = [&](clsEvent& loaded) {
        clsEvent read;
        Open(read, loaded.EventId);
        read.LoadPerfs(1);
        Open(loaded, loaded.EventId);
        loaded.LoadEntries(2);
        loaded.LoadSections(2);
        loaded.LoadPerfsOfLoadedEntries();
        return std::make_pair(PerfEntries(loaded), PerfEntries(read));
    };
    const auto [kept, queried] = both(own);
    EXPECT_EQ(kept.join(QLatin1Char('\n')).toStdString(), queried.join(QLatin1Char('\n')).toStdString());
    ASSERT_EQ(own.PerfCount, 1);
    EXPECT_EQ(own.Perf(0)->EntryCnt, 1); // the entry without contestants is in no perf
    EXPECT_EQ(own.Perf(1)->EntryCnt, 2);

    // An entry of another event in the group: the perfs are read, and hold it.
    const int other = AddEvent(show, QStringLiteral("Poles 'n' Pins"));
    AddEntryRow(show, other, ++lastEntry, {{"PerfEventId", barrels}, {"PerfId", 1}, {"PerfDraw", 0}});
    AddContestantRow(show, other, lastEntry, 0, jones);
    const auto [withOther, queriedWithOther] = both(own);
    EXPECT_EQ(withOther.join(QLatin1Char('\n')).toStdString(), queriedWithOther.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(own.Perf(0)->EntryCnt, 2);

    // More of the other event's entries, between the event's own in perf order: undrawn, on a perf
    // draw one of the event's entries also has (told apart by draw number), one entry of two slots
    // with a Null rating, and one of an open slot only (no contestant row: in no perf).
    auto enterOther = [&](int perf, const QVariant& perfDraw, int drawNumber, int slotCount) {
        const int id = ++lastEntry;
        AddEntryRow(show, other, id, {{"PerfEventId", barrels}, {"PerfId", perf}, {"PerfDraw", perfDraw}, {"DisplayOrder", id},
                                      {"DrawNumber", drawNumber}, {"EntryName", QStringLiteral("O'Brien \"Team\"")}});
        for (int k = 0; k < slotCount; ++k) AddContestantRow(show, other, id, k, k == 0 ? jones : smith, {{"MemberRating", QVariant()}});
    };
    enterOther(2, 3, 0, 1); // stored in another order than the perfs'
    enterOther(1, 1, 7, 2);
    enterOther(2, 2, 1, 0);
    enterOther(1, QVariant(), 1, 1);
    enterOther(2, 1, 20, 2);
    const auto [mixed, queriedMixed] = both(own);
    EXPECT_EQ(mixed.join(QLatin1Char('\n')).toStdString(), queriedMixed.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(own.Perf(0)->EntryCnt, 4);
    EXPECT_EQ(own.Perf(1)->EntryCnt, 4);
}

// A load whose read fails says so: an empty list or a blank setting would read as what the event
// holds. On the server the session is ended from outside, as a restart ends it; on a file the table
// the load reads is renamed away for the one load.
#include "ModelDb.h"
#include "model/clsEvent.h"

#include <functional>

namespace {

// An event with one later go, two entries in rotation 1 and perf 1, a handicap band and a position.
class UnreadLoadTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        first = AddEvent(show, QStringLiteral("Heading Go 1"));
        go = AddEvent(show, QStringLiteral("Heading Go 2"));
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), first, show, go);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventHandicaps"), 1, show, first);
        AddBand(show, first, 1, 2.0, 0, 10);
        AddPositionRow(show, first, QStringLiteral("Header"));
        Insert("EventSections", {{"ShowId", show}, {"EventId", first}, {"SectionId", 1}, {"SectionName", QStringLiteral("Rot A")}});
        Insert("EventPerfs", {{"ShowId", show}, {"PerfEventId", first}, {"PerfId", 1}, {"PerfName", QStringLiteral("Perf 1")}});
        for (int id = 1; id <= 2; ++id) {
            for (int event : {first, go}) {
                AddEntryRow(show, event, id, {{"SectionId", 1}, {"PerfEventId", first}, {"PerfId", 1}, {"DisplayOrder", id},
                                              {"GoEventDrawId", id}});
                AddContestantRow(show, event, id, 1, 0);
            }
        }
    }
    void Open(clsEvent& e, int eventId)
    {
        e.ShowId = show;
        e.EventId = eventId;
        e.PerfEventId = first;
    }

    qint64 show = 0;
    int first = 0, go = 0;
};

} // namespace

TEST_F(UnreadLoadTest, ALoadWhoseReadFailsSaysSo)
{
    using Load = std::function<bool(clsEvent&)>;
    const Load loadEntries = [](clsEvent& e) { return e.LoadEntries(1); };
    const struct {
        const char* name;
        const char* table; // what the load reads, renamed away on a file
        Load before;       // what the load builds on, read while the table is there
        Load load;
    } cases[] = {
        {"GetEvent", "ShowEvents", nullptr, [](clsEvent& e) { return e.GetEvent(); }},
        // The settings read, the positions not: a half-read event.
        {"GetEvent", "EventRoles", nullptr, [](clsEvent& e) { return e.GetEvent(); }},
        {"GetEvent", "EventHandicaps", nullptr, [](clsEvent& e) { return e.GetEvent(); }},
        {"GetAbbrevEvent", "ShowEvents", nullptr, [](clsEvent& e) { return e.GetAbbrevEvent(); }},
        {"LoadEntries", "EventDraw", nullptr, loadEntries},
        {"LoadSections", "EventSections", loadEntries, [](clsEvent& e) { return e.LoadSections(6); }},
        {"LoadPerfsOfLoadedEntries", "EventPerfs", loadEntries, [](clsEvent& e) { return e.LoadPerfsOfLoadedEntries(); }},
        // The other events' entries of the perf group are read; the event's own come from its kept rows.
        {"LoadPerfsOfLoadedEntries", "EventDraw", loadEntries, [](clsEvent& e) { return e.LoadPerfsOfLoadedEntries(); }},
        {"LoadPerfs", "EventDraw", nullptr, [](clsEvent& e) { return e.LoadPerfs(1); }},
        {"LoadSectionEntries", "EventDraw", nullptr, [](clsEvent& e) { return e.LoadSectionEntries(1, 3); }},
        {"LoadPerfEntries", "EventDraw", nullptr, [](clsEvent& e) { return e.LoadPerfEntries(1, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " without " + c.table);
        clsEvent event;
        Open(event, first);
        ASSERT_TRUE(event.GetEvent());
        ASSERT_TRUE(!c.before || c.before(event));
        LoseTable(c.table);
        EXPECT_FALSE(c.load(event));
        RestoreTable(c.table);
        // Read again with the table there (and a new session): the same load is whole.
        clsEvent again;
        Open(again, first);
        ASSERT_TRUE(again.GetEvent());
        ASSERT_TRUE(!c.before || c.before(again));
        EXPECT_TRUE(c.load(again));
    }
}

TEST_F(UnreadLoadTest, AGoLoadWhoseReadFailsSaysSo)
{
    clsEvent second;
    Open(second, go);
    ASSERT_TRUE(second.GetEvent());
    ASSERT_TRUE(second.LoadGoEntries(first, 1));
    EXPECT_EQ(second.EntryCnt, 1);
    LoseTable("EventDrawContestants");
    EXPECT_FALSE(second.LoadGoEntries(first, 1));
    EXPECT_EQ(second.EntryCnt, -1);
}

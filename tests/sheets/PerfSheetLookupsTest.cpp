// The Perfs sheet's names taken from the event's own kept rows give, for every contestant of the
// perf group, the names the group's read gives: single and twice-kept horse rows, a member's other
// horses, Null and quoted names, Null and other stock types, rows of other gos and of entries
// outside the group.
#include "model/ModelDb.h"
#include "model/clsEvent.h"
#include "sheets/PerfSheetLookups.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PerfSheetLookupsTest : public ModelDbTest {};

const QVariant kNullId{QMetaType::fromType<int>()};

struct GroupRider {
    int member; // index into the members below
    int stockId;
    QVariant type;
};
struct GroupEntry {
    bool go;       // an entry of the event's go, else of the event
    bool inGroup;  // in the event's perfs
    GroupRider riders[2];
    bool late = false;
};
struct GroupCase {
    const char* name;
    bool twiceKept;   // member 3's horse 4 has two rows
    std::vector<GroupEntry> entries;
};

TEST_F(PerfSheetLookupsTest, OwnRowsNameWhatTheGroupsReadNames)
{
    const QVariant zero{0};
    const std::vector<GroupEntry> own = {
        {false, true, {{0, 1, zero}, {1, 2, kNullId}}},
        {false, true, {{2, 3, zero}, {3, 4, zero}}, true},
        {false, true, {{4, 5, zero}, {5, 9, zero}}},
        {false, true, {{0, 7, QVariant(1)}, {1, 0, zero}}},
        {false, true, {{2, 3, QVariant(2)}, {4, 7, QVariant(1)}}},
    };
    auto plus = [&](std::vector<GroupEntry> more) {
        more.insert(more.begin(), own.begin(), own.end());
        return more;
    };
    const GroupCase cases[] = {
        {"own rows only", false, own},
        {"a horse kept twice", true, own},
        {"a go's horse the own rows do not name", false, plus({{true, true, {{4, 6, zero}, {0, 1, zero}}, true}})},
        {"a go's horses the own rows name", false, plus({{true, true, {{0, 1, zero}, {2, 3, zero}}}})},
        {"a horse named only by an own entry outside the group", false,
         plus({{false, false, {{4, 6, zero}, {6, 8, zero}}}, {true, true, {{4, 6, zero}, {5, 9, zero}}}})},
        {"another member's horse of the same id", false, plus({{true, true, {{1, 1, zero}, {5, 5, zero}}}})},
    };
    Insert("Stock", {{"StockId", 7}, {"StockName", "Widowmaker"}, {"StockType", "Broncs"}});
    Insert("Stock", {{"StockId", 7}, {"StockName", "Widowmaker II"}, {"StockType", "Broncs"}});
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 show = AddShow(QString::fromLatin1(c.name)); // each case a show of its own
        const int event = AddEvent(show, "Ribbon Roping", "Time", 2);
        const int go = AddEvent(show, "Ribbon Roping Go 2", "Time", 2);
        SetColumn("ShowEvents", "EventGoId", event, show, go);
        Insert("EventPerfs", {{"ShowId", show}, {"PerfEventId", event}, {"PerfId", 1}, {"PerfName", "Friday"}, {"PerfOrder", 1}});
        Insert("EventPerfs", {{"ShowId", show}, {"PerfEventId", event}, {"PerfId", 2}, {"PerfName", "Saturday"}, {"PerfOrder", 2}});
        for (int r = 1; r <= 2; ++r)
            Insert("EventSections", {{"ShowId", show}, {"EventId", event}, {"SectionId", r}, {"SectionName", QStringLiteral("R%1").arg(r)},
                                     {"SectionOrder", r}});
        std::vector<int> members;
        for (int m = 0; m < 7; ++m) members.push_back(AddMember(QStringLiteral("Rider%1").arg(m), QStringLiteral("Last")));
        auto horse = [&](int id, int member, const QVariant& name) {
            Insert("Horses", {{"HorseId", id}, {"MemberId", members[member]}, {"HorseName", name}});
        };
        horse(1, 0, "Dash");
        horse(2, 1, QVariant(QMetaType::fromType<QString>()));
        horse(3, 2, "O'Neil \"Doc\"");
        horse(4, 3, "First");
        if (c.twiceKept) horse(4, 3, "Second");
        horse(5, 4, "Five");
        horse(6, 4, "Six");
        horse(1, 1, "Not Dash");
        horse(5, 5, "Other Five");
        horse(8, 6, "Lone"); // member 6 rides only outside the group
        int id = 0;
        for (const GroupEntry& e : c.entries) {
            ++id;
            const int at = e.go ? go : event;
            AddEntryRow(show, at, id,
                        {{"DisplayOrder", id}, {"DrawNumber", id}, {"GoEventDrawId", id}, {"PerfEventId", e.inGroup ? event : 0},
                         {"PerfId", e.inGroup ? id % 2 + 1 : 0}, {"PerfDraw", id}, {"LateEntry", e.late ? 1 : 0},
                         {"SectionId", id % 2 + 1}});
            for (int k = 0; k < 2; ++k)
                AddContestantRow(show, at, id, k + 1, members[e.riders[k].member],
                                 {{"StockId", e.riders[k].stockId}, {"StockTypeId", e.riders[k].type}});
        }

        clsEvent ev;
        ev.ShowId = show;
        ev.EventId = event;
        ASSERT_TRUE(ev.GetEvent());
        ev.PerfEventId = event;
        ASSERT_TRUE(ev.LoadEntries(1));
        ASSERT_TRUE(ev.LoadSections(6));
        ASSERT_TRUE(ev.LoadPerfsOfLoadedEntries());
        // As the page takes them: after the rotations and perfs, the kept rows left as they were.
        const QString narrowed = ev.EntryRecordset().Filter();
        const int shown = ev.EntryRecordset().RecordCount();
        // Each name asked of a copy of its own: one the rows cannot vouch for reads the group, and
        // later answers would come from that read.
        const PerfSheetLookups fromRows = PerfSheetLookups::FromLoadedRows(ev);
        EXPECT_EQ(ev.EntryRecordset().Filter(), narrowed);
        EXPECT_EQ(ev.EntryRecordset().RecordCount(), shown);
        auto fresh = [&fromRows] { return PerfSheetLookups(fromRows); };
        PerfSheetLookups read = PerfSheetLookups::Read(show, event);
        int asked = 0;
        for (int p = 0; p <= ev.PerfCount; ++p)
            for (int j = 0; j <= ev.Perf(p)->EntryCnt; ++j) {
                const auto e = ev.Perf(p)->Entry(j);
                EXPECT_EQ(fresh().LateEntry(e->EventDrawId), read.LateEntry(e->EventDrawId)) << e->EventDrawId;
                for (int i = 0; i < ev.EventNoOfContestants; ++i) {
                    const auto s = e->Contestants(i);
                    EXPECT_EQ(fresh().StockName(s->StockId, s->MemberId(), s->StockTypeId),
                              read.StockName(s->StockId, s->MemberId(), s->StockTypeId))
                        << e->EventId << "/" << e->EventDrawId << " slot " << i;
                    ++asked;
                }
            }
        EXPECT_EQ(asked, 2 * static_cast<int>(std::count_if(c.entries.begin(), c.entries.end(), [](const GroupEntry& e) { return e.inGroup; })));
        // A later entry asks for any horse of the group's members, named or not in the rows.
        for (int m = 0; m < 7; ++m)
            for (int h = 1; h <= 9; ++h) EXPECT_EQ(fresh().StockName(h, members[m], 0), read.StockName(h, members[m], 0)) << m << "/" << h;
    }
}

} // namespace

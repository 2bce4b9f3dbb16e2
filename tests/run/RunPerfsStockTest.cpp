// The "Perfs" sheet's "Stock" cells on a perf group that holds the event's own entries and its go's:
// each contestant's horse by the single lookup's rule, the last of a horse's rows winning, Null,
// quoted and missing names, another member's horse of the same id.
#include "RunFixture.h"

#include <gtest/gtest.h>

namespace {

using L = frmRunRaceLogic;

class RunPerfsStockTest : public RunTest {};

TEST_F(RunPerfsStockTest, EachRowShowsItsMembersHorseAsTheLookupNamesIt)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show, "Ribbon Roping", "Time", 2);
    Set(show, event, "EventStockReq", "Contestant Horse");
    const int go = AddGo(show, event, "Ribbon Roping Go 2");
    Set(show, go, "EventNoOfContestants", 2);
    AddPerf(show, event, 1, "Friday", 1);
    AddPerf(show, event, 2, "Saturday", 2);
    std::vector<int> m;
    for (int i = 0; i < 6; ++i) m.push_back(AddMember(QStringLiteral("No%1").arg(i), QStringLiteral("Rider%1").arg(i)));
    auto horse = [&](int id, int member, const QVariant& name) {
        Insert("Horses", {{"HorseId", id}, {"MemberId", m[member]}, {"HorseName", name}});
    };
    horse(1, 0, "Dash");
    horse(1, 1, "Not Dash");
    horse(2, 1, QVariant(QMetaType::fromType<QString>()));
    horse(3, 2, "O'Neil \"Doc\"");
    horse(4, 3, "First");
    horse(4, 3, "Second"); // the same horse twice: its last row is its name
    horse(5, 4, "Five");
    horse(6, 4, "Six");
    struct Rider {
        int member, horse;
        QVariant type;
        const char* shown;
    };
    const QVariant zero{0}, none{QMetaType::fromType<int>()};
    struct Entry {
        int id, event;
        Rider riders[2];
    };
    const Entry entries[] = {
        {1, event, {{0, 1, zero, "Dash"}, {1, 2, none, ""}}},
        {2, event, {{2, 3, zero, "O'Neil \"Doc\""}, {3, 4, zero, "Second"}}},
        {3, event, {{4, 5, zero, "Five"}, {5, 9, zero, ""}}},
        {11, go, {{4, 6, zero, "Six"}, {0, 1, zero, "Dash"}}},
        {12, go, {{1, 1, zero, "Not Dash"}, {3, 4, zero, "Second"}}},
    };
    for (const Entry& e : entries) {
        AddEntryRow(show, e.event, e.id,
                    {{"DisplayOrder", e.id}, {"DrawNumber", e.id}, {"GoEventDrawId", e.id}, {"PerfEventId", event}, {"PerfId", e.id % 2 + 1},
                     {"PerfDraw", e.id}});
        for (int k = 0; k < 2; ++k)
            AddContestantRow(show, e.event, e.id, k + 1, m[e.riders[k].member],
                             {{"StockId", e.riders[k].horse}, {"StockTypeId", e.riders[k].type}});
    }
    for (int loaded : {event, go}) {
        SCOPED_TRACE(loaded == event ? "the event" : "its go");
        Open(show);
        Click(loaded);
        Grid::SpreadSheet& perfs = Sheet("Perfs");
        for (const Entry& e : entries) {
            const int row = perfs.FindRowByTag(L::TagId, e.id);
            ASSERT_GT(row, 0) << e.id;
            for (int k = 0; k < 2; ++k)
                EXPECT_EQ(perfs.Text(L::PerfStock, row + k).toStdString(), e.riders[k].shown) << e.id << " slot " << k;
        }
    }
}

} // namespace

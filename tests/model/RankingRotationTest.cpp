// A rotation ranks its own list by the program-wide rotation format; with none set it only saves.
#include "HeldListFixture.h"
#include "model/clsSection.h"

namespace {
class HeldSection : public clsSection {
public:
    void Hold(std::shared_ptr<clsEntry> e)
    {
        m_entries.push_back(std::move(e));
        EntryCnt = static_cast<int>(m_entries.size()) - 1;
    }
};

class RankingRotation : public HeldListTest {
protected:
    void TearDown() override
    {
        SectionRankFormat.clear();
        HeldListTest::TearDown();
    }
    // Entries of (final time, head penned, OnNum, earlier rank), held by the rotation in this order.
    void Fill(std::initializer_list<std::tuple<double, int, int, int>> runs)
    {
        OpenEvent(QStringLiteral("Pen"));
        rotation.ShowId = event.ShowId;
        rotation.EventId = event.EventId;
        for (const auto& [time, penned, on, rank] : runs)
            rotation.Hold(AddEntry([&](clsEntry& e) {
                e.FinalTime = time;
                e.NoPenned = penned;
                e.OnNum = on;
                e.Rank1 = rank;
                e.RunStatus = 5;
                e.TimeStatus = QStringLiteral("OK");
            }));
    }
    QList<double> Times()
    {
        QList<double> out;
        for (int i = 0; i <= rotation.EntryCnt; ++i) out << rotation.Entry(i)->FinalTime;
        return out;
    }
    HeldSection rotation;
};
} // namespace

TEST_F(RankingRotation, WithNoFormatSetItOnlySavesTheCurrentNumbers)
{
    Fill({{30.0, 2, 0, 7}, {20.0, 3, 0, 4}});
    rotation.Entry(0)->Rank1 = 9; // changed in memory since the row was written
    ASSERT_TRUE(rotation.CalcRanking());
    EXPECT_EQ(Times(), (QList<double>{30.0, 20.0}));
    EXPECT_EQ(RowValue(*rotation.Entry(0), QStringLiteral("Rank1")).toInt(), 9);
    EXPECT_EQ(RowValue(*rotation.Entry(1), QStringLiteral("Rank1")).toInt(), 4);
}

TEST_F(RankingRotation, PenComparesAcrossOnNumGroups)
{
    // The event keeps OnNum groups apart; the rotation places by head penned, then time, over all.
    Fill({{40.0, 1, 1, 0}, {35.0, 3, 2, 0}, {30.0, 3, 1, 0}});
    SectionRankFormat = QStringLiteral("PEN");
    ASSERT_TRUE(rotation.CalcRanking());
    EXPECT_EQ(Times(), (QList<double>{30.0, 35.0, 40.0}));
    EXPECT_EQ(RowValue(*rotation.Entry(0), QStringLiteral("Rank1")).toInt(), 1);
    EXPECT_EQ(RowValue(*rotation.Entry(2), QStringLiteral("Rank1")).toInt(), 3);
}

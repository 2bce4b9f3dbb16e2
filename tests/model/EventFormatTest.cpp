// Every scoring format through the classifier and through the model's readers of it: the ranking
// (on the show database) and the go standing.
#include "HeldListFixture.h"
#include "model/Codes.h"
#include "model/EventFormat.h"
#include "model/GoStanding.h"
#include "support/FormatCases.h"

#include <gtest/gtest.h>

namespace {

char OrderLetter(EventFormat::Order o)
{
    switch (o) {
    case EventFormat::Order::Pen: return 'P';
    case EventFormat::Order::Desc: return 'D';
    case EventFormat::Order::Asc: return 'A';
    }
    return '?';
}

TEST(EventFormat, EveryFormatReadsAsTheTableSays)
{
    using EventFormat::Name;
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.format);
        const QString f = c.Format();
        EXPECT_EQ(EventFormat::ScoringOf(f) != EventFormat::Scoring::None, c.ranked);
        EXPECT_EQ(EventFormat::ScoringOf(f) == EventFormat::Scoring::Divisions, c.divisions);
        EXPECT_EQ(EventFormat::IsDivisions(f), c.divisions);
        EXPECT_EQ(EventFormat::IsDivisionsAnyCase(f), c.setupDivisions);
        EXPECT_EQ(EventFormat::IsPen(f), c.pen);
        EXPECT_EQ(EventFormat::IsScore(f), c.score);
        EXPECT_EQ(EventFormat::IsRoping(f), c.roping);
        EXPECT_EQ(EventFormat::StoredNameOf(f) == Name::Pen, c.storedPen);
        EXPECT_EQ(EventFormat::StoredNameOf(f) == Name::Score, c.storedScore);
        EXPECT_EQ(EventFormat::DivisionsOf(f), c.divisionCount);
        EXPECT_EQ(OrderLetter(EventFormat::OrderOf(f)), c.order);
    }
}

class FormatRankingTest : public HeldListTest {};

// Two OK runs, the slower (and more head) first: a ranked format numbers both, a division format
// places them in its divisions, any other text keeps the order and numbers nothing.
TEST_F(FormatRankingTest, TheRankingReadsEveryFormatAsTheClassifierDoes)
{
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.format);
        ListedEvent event;
        event.ShowId = AddShow();
        event.EventId = AddEvent(event.ShowId, QStringLiteral("Barrels"), c.Format(), 1);
        event.EventFormat = c.Format();
        event.EntryCnt = -1;
        for (int d = 1; d <= 4; ++d) AddDivisionRow(event.ShowId, event.EventId, d, d == 4 ? 9999 : d * 0.5);
        for (auto [name, time, penned] : {std::tuple("slow", 10.7, 3), std::tuple("fast", 10.0, 2)})
            AddEntry(event, [&](clsEntry& e) {
                e.EntryName = QString::fromLatin1(name);
                e.FinalTime = time;
                e.NoPenned = penned;
                e.RunStatus = RunStatus::ValidRun;
                e.TimeStatus = QStringLiteral("OK");
            });
        ASSERT_TRUE(event.CalcRanking(false));
        const QString first = event.Entry(0)->EntryName;
        const std::pair<int, int> ranks[] = {{event.Entry(0)->Rank1, event.Entry(0)->Rank2}, {event.Entry(1)->Rank1, event.Entry(1)->Rank2}};
        if (!c.ranked) {
            EXPECT_EQ(first, QStringLiteral("slow"));
            EXPECT_EQ(ranks[0], std::make_pair(0, 0));
            EXPECT_EQ(ranks[1], std::make_pair(0, 0));
        } else if (c.divisions) {
            // 0.7 behind: division 2 where the format has two or more, none under "D" and "0D".
            EXPECT_EQ(first, QStringLiteral("fast"));
            EXPECT_EQ(ranks[0], std::make_pair(c.divisionCount ? 1 : 0, c.divisionCount ? 1 : 0));
            EXPECT_EQ(ranks[1], std::make_pair(c.divisionCount >= 2 ? 2 : 0, c.divisionCount >= 2 ? 1 : 0));
        } else {
            // PEN: more head first; SCORE: the higher first; TIME, ROPING: the lower first.
            EXPECT_EQ(first, c.pen || c.score ? QStringLiteral("slow") : QStringLiteral("fast"));
            EXPECT_EQ(ranks[0], std::make_pair(1, 0));
            EXPECT_EQ(ranks[1], std::make_pair(2, 0));
        }
    }
}

std::shared_ptr<clsEvent> GoOf(const QString& format, const std::vector<std::pair<double, int>>& runs)
{
    auto ev = std::make_shared<clsEvent>();
    ev->EventFormat = format;
    ev->ResizeEntry(static_cast<int>(runs.size()) - 1);
    ev->EntryCnt = static_cast<int>(runs.size()) - 1;
    for (int i = 0; i <= ev->EntryCnt; ++i) {
        auto e = ev->Entry(i);
        e->GoEventDrawId = e->EventDrawId = i + 1;
        e->FinalTime = runs[static_cast<size_t>(i)].first;
        e->NoPenned = runs[static_cast<size_t>(i)].second;
        e->RunStatus = RunStatus::ValidRun;
    }
    return ev;
}

// The run page's standing orders by the format of the event being run (and of the last earlier go).
TEST(EventFormat, TheGoStandingOrdersByTheClassifiersOrder)
{
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.format);
        // Entry 1: 10.7 with 3 head; entry 2: 10.0 with 2 head.
        const std::vector<std::pair<double, int>> runs = {{10.7, 3}, {10.0, 2}};
        GoStanding s;
        s.Build({GoOf(c.Format(), runs), GoOf(c.Format(), runs)});
        const int leader = c.order == 'A' ? 1 : 0;
        EXPECT_EQ(s.RankOrderAll.front(), leader);
        EXPECT_EQ(s.RankOrderGo.front(), leader);
        EXPECT_EQ(s.RankDisplayOrder.front(), leader);
    }
}

} // namespace

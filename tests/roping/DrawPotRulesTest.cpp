// The draw pot's rules over plain working entries: the key, the sorts, the pairing, the fill-in of
// singles and the round robin, each given its order instead of a random one.
#include "roping/DrawPotRules.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>

using namespace DrawPot;

namespace {

WorkSlot Slot(int member, const QString& position, double rating = 0, double fee = 0)
{
    WorkSlot s;
    s.MemberId = member;
    s.Name = member ? QStringLiteral("M%1").arg(member) : QString();
    s.Description = position;
    s.MemberRating = rating;
    s.EventFee = fee;
    return s;
}
WorkSlot Open() { return Slot(0, {}); }

WorkEntry Entry(int id, std::vector<WorkSlot> list)
{
    WorkEntry e;
    e.EventDrawId = id;
    e.Slots = std::move(list);
    return e;
}

// Each entry as "id:member/member", open slots as 0.
QStringList Teams(const WorkEntries& entries)
{
    QStringList teams;
    for (const WorkEntry& e : entries) {
        QStringList members;
        for (const WorkSlot& s : e.Slots) members << QString::number(s.MemberId);
        teams << QString::number(e.EventDrawId) + ':' + members.join('/');
    }
    return teams;
}

PotPositions HeaderHeeler() { return {{QStringLiteral("Header")}, {QStringLiteral("Heeler")}}; }

// Singles A=1 (header), C=3 (header), B=2 (heeler), D=4 (heeler), visited in the order A, C, B, D.
WorkEntries Singles(double ra = 0, double rc = 0, double rb = 0, double rd = 0)
{
    return {Entry(1, {Slot(1, "Header", ra), Open()}), Entry(3, {Slot(3, "Header", rc), Open()}),
            Entry(2, {Slot(2, "Heeler", rb), Open()}), Entry(4, {Slot(4, "Heeler", rd), Open()})};
}

} // namespace

TEST(DrawPotKey, PiecesInOrderOfMemberWithOpenSlotsByMode)
{
    const QString pad48 = QString(48, ' ');
    WorkEntry e = Entry(1, {Slot(12, "header"), Open()});
    e.Slots[0].StockId = 7;
    e.Slots[0].StockTypeId = 1;
    EXPECT_EQ(BuildTeamKey(1, e, true), QString());
    // By entry the open slot (member 0) comes first.
    EXPECT_EQ(BuildTeamKey(1, e, false), QStringLiteral("00000000000000") + QString(50, ' ') + QStringLiteral("00001200000701HEADER")
                                             + QString(44, ' '));
    // Six digits: a seven-digit id keeps its last six; a position is cut at 50.
    WorkEntry big = Entry(1, {Slot(1234567, QString(60, 'x'))});
    EXPECT_EQ(BuildTeamKey(0, big, true), QStringLiteral("23456700000000") + QString(50, 'X'));
    EXPECT_EQ(BuildTeamKey(0, Entry(1, {Slot(5, "Heeler")}), true), BuildTeamKey(0, Entry(1, {Slot(5, "HEELER")}), true));
    EXPECT_EQ(BuildTeamKey(0, Entry(1, {Slot(5, "A")}), true), QStringLiteral("00000500000000A") + QString(49, ' '));
    (void)pad48;
}

TEST(DrawPotSorts, StableAndCaseSensitive)
{
    WorkEntries entries{Entry(1, {Slot(1, "heeler"), Slot(2, "Heeler"), Slot(3, "Header")}), Entry(2, {Open(), Open(), Open()}),
                        Entry(3, {Slot(4, ""), Slot(5, "Heeler"), Open()}), Entry(4, {Slot(6, "x"), Slot(7, "y"), Slot(8, "z")})};
    CountFilledSlots(entries, 3);
    SortByFilledSlots(entries);
    EXPECT_EQ(Teams(entries), (QStringList{"1:1/2/3", "4:6/7/8", "3:4/5/0", "2:0/0/0"}));
    SortSlotsByPosition(entries, 3);
    EXPECT_EQ(Teams(entries).front(), "1:3/2/1"); // Header, Heeler, heeler
    MoveOpenSlotsLast(entries, 3);
    EXPECT_EQ(Teams(entries)[2], "3:5/4/0"); // the member without a position goes behind
}

TEST(DrawPotPairing, ByPositionAndByEntryOnFourSingles)
{
    struct Case {
        bool byPosition;
        QStringList teams;
    } cases[] = {
        {true, {"1:1/2", "3:3/4", "2:0/0", "4:0/0"}},  // A-B, C-D; C passed over as a second header
        {false, {"1:1/3", "2:2/4", "3:0/0", "4:0/0"}}, // A takes the first candidate, C
    };
    for (const Case& c : cases) {
        WorkEntries entries = Singles();
        PotPositions positions = HeaderHeeler();
        GenerateDrawPot(entries, positions, {2, 0, c.byPosition}, {0, 1, 2, 3});
        EXPECT_EQ(Teams(entries), c.teams) << c.byPosition;
        EXPECT_EQ(entries[0].Filled, 2);
        EXPECT_EQ(entries[3].Filled, 0);
    }
}

TEST(DrawPotPairing, CapSelfExistingTeamsOddSingleAndThreeSlots)
{
    // Cap 15: 7 + 9 is over, so A passes D-to-be (9) for the next heeler (8).
    {
        WorkEntries entries{Entry(1, {Slot(1, "Header", 7), Open()}), Entry(2, {Slot(2, "Heeler", 9), Open()}),
                            Entry(3, {Slot(3, "Heeler", 8), Open()})};
        PotPositions positions = HeaderHeeler();
        GenerateDrawPot(entries, positions, {2, 15, true}, {0, 1, 2});
        EXPECT_EQ(Teams(entries), (QStringList{"1:1/3", "2:2/0", "3:0/0"})); // the odd single stays
    }
    // A member entered twice is not paired with himself.
    {
        WorkEntries entries{Entry(1, {Slot(1, "Header"), Open()}), Entry(2, {Slot(1, "Heeler"), Open()}),
                            Entry(3, {Slot(5, "Heeler"), Open()})};
        PotPositions positions = HeaderHeeler();
        GenerateDrawPot(entries, positions, {2, 0, true}, {0, 1, 2});
        EXPECT_EQ(Teams(entries).front(), "1:1/5");
    }
    // A team that exists is not made again: A-B is entered, so A takes D.
    {
        WorkEntries entries{Entry(9, {Slot(1, "Header"), Slot(2, "Heeler")}), Entry(1, {Slot(1, "Header"), Open()}),
                            Entry(2, {Slot(2, "Heeler"), Open()}), Entry(4, {Slot(4, "Heeler"), Open()})};
        PotPositions positions = HeaderHeeler();
        GenerateDrawPot(entries, positions, {2, 0, true}, {1, 2, 3, 0});
        EXPECT_EQ(Teams(entries)[1], "1:1/4");
    }
    // Three slots by entry: A receives B, then C.
    {
        WorkEntries entries{Entry(1, {Slot(1, ""), Open(), Open()}), Entry(2, {Slot(2, ""), Open(), Open()}),
                            Entry(3, {Slot(3, ""), Open(), Open()})};
        PotPositions none;
        GenerateDrawPot(entries, none, {3, 0, false}, {0, 1, 2});
        EXPECT_EQ(Teams(entries).front(), "1:1/2/3");
    }
    // A member without a position is never written over.
    {
        WorkEntries entries{Entry(1, {Slot(1, "Header"), Slot(7, "")}), Entry(2, {Slot(2, "Heeler"), Open()})};
        PotPositions positions = HeaderHeeler();
        GenerateDrawPot(entries, positions, {2, 0, true}, {0, 1});
        EXPECT_EQ(Teams(entries), (QStringList{"2:1/2", "1:0/7"})); // 7 stays where he was
    }
    // No entries: nothing happens.
    {
        WorkEntries entries;
        PotPositions positions = HeaderHeeler();
        GenerateDrawPot(entries, positions, {2, 0, true}, {});
        EXPECT_TRUE(entries.empty());
    }
}

TEST(DrawPotPairing, CaptionsCountPlacesFromZero)
{
    WorkEntries entries = Singles();
    PotPositions positions = HeaderHeeler();
    QStringList captions;
    GenerateDrawPot(entries, positions, {2, 0, true}, {0, 1, 2, 3}, [&](const QString& c) { captions << c; });
    EXPECT_EQ(captions.front(), "Working...Checking entries: 0 out of 3");
    EXPECT_EQ(captions.back(), "Working...Checking entries: 3 out of 3");
}

TEST(DrawPotFillIn, LendsTheFirstHeelerOncePerPress)
{
    // Two headers lack a heeler; heeler 2 is lent to the first one only, "HEELER" is no "Heeler".
    WorkEntries entries{Entry(1, {Slot(1, "Header", 5, 40), Open()}), Entry(3, {Slot(3, "Header", 5, 40), Open()}),
                        Entry(2, {Slot(2, "Heeler", 5), Slot(9, "Header", 1)}), Entry(4, {Slot(4, "HEELER", 5), Slot(8, "Header", 1)})};
    PotPositions positions = HeaderHeeler();
    FillInSingles(entries, positions, {2, 10, true}, true, {0, 1, 2, 3});
    // The fill-in keeps his own slot; the filled slot rides free; cap 10 = 5 + 5 passes.
    EXPECT_EQ(Teams(entries), (QStringList{"2:9/2", "4:4/8", "1:1/2", "3:3/0"}));
    const WorkSlot& filled = entries[2].Slots[1];
    EXPECT_TRUE(filled.NoFee);
    EXPECT_EQ(filled.EventFee, 0);
    EXPECT_EQ(filled.Points, 1);
    // A second press without "Set no entry fee" clears the marks.
    FillInSingles(entries, positions, {2, 10, true}, false, {0, 1, 2, 3});
    for (const WorkEntry& e : entries)
        for (const WorkSlot& s : e.Slots) EXPECT_FALSE(s.NoFee);
}

TEST(DrawPotFillIn, TakenPositionsIgnoreCaseAndTheCapHolds)
{
    // "header" counts as the Header the single holds, so the missing one is Heeler; 6 + 5 is over the cap.
    WorkEntries entries{Entry(1, {Slot(1, "header", 6), Open()}), Entry(2, {Slot(2, "Heeler", 5), Slot(3, "Header", 1)})};
    PotPositions positions = HeaderHeeler();
    FillInSingles(entries, positions, {2, 10, true}, false, {0, 1});
    EXPECT_EQ(Teams(entries), (QStringList{"2:3/2", "1:1/0"}));
    FillInSingles(entries, positions, {2, 11, true}, false, {0, 1});
    EXPECT_EQ(Teams(entries)[1], "1:2/1");
}

TEST(DrawPotRoundRobin, EveryHeaderWithEveryHeelerAndFeesCountedOnce)
{
    // H1=1/E1=2 and H2=3/E2=4.
    WorkEntries entries{Entry(1, {Slot(1, "Header", 1, 10), Slot(2, "Heeler", 1, 20)}),
                        Entry(2, {Slot(3, "HEADER", 1, 30), Slot(4, "Heeler", 1, 40)})};
    ASSERT_TRUE(GenerateRoundRobin(entries, HeaderHeeler(), 2));
    EXPECT_EQ(Teams(entries), (QStringList{"0:1/2", "0:1/4", "0:3/2", "0:3/4"}));
    auto fees = [&](size_t i) { return std::make_pair(entries[i].Slots[0].EventFee, entries[i].Slots[1].EventFee); };
    EXPECT_EQ(fees(0), std::make_pair(10.0, 20.0));
    EXPECT_EQ(fees(1), std::make_pair(0.0, 40.0));
    EXPECT_EQ(fees(2), std::make_pair(30.0, 0.0));
    EXPECT_EQ(fees(3), std::make_pair(0.0, 0.0));

    // A member on both sides is not teamed with himself; his fee rides on his first formed pair.
    WorkEntries self{Entry(1, {Slot(1, "Header", 0, 10), Slot(1, "Heeler", 0, 20)}), Entry(2, {Slot(5, "Heeler", 0, 40), Open()})};
    ASSERT_TRUE(GenerateRoundRobin(self, HeaderHeeler(), 2));
    EXPECT_EQ(Teams(self), (QStringList{"0:1/5"}));
    EXPECT_EQ(self[0].Slots[0].EventFee, 10);
    EXPECT_EQ(self[0].Slots[1].EventFee, 40);

    // No pair: one position, or an empty side, leaves the entries as they were.
    WorkEntries headers{Entry(1, {Slot(1, "Header"), Open()})};
    EXPECT_FALSE(GenerateRoundRobin(headers, HeaderHeeler(), 2));
    EXPECT_FALSE(GenerateRoundRobin(headers, {{QStringLiteral("Header")}}, 2));
    EXPECT_EQ(Teams(headers), (QStringList{"1:1/0"}));
}

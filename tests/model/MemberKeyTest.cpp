/*
 * Pins the text of a team's member key, first through BuildMemberKey on plain slots, then through
 * clsEntry, which builds the same key from its contestants in memory. The slots are sorted before
 * they are joined, so the key does not depend on the order in which the team was entered.
 */
#include "model/MemberKey.h"
#include "model/clsEntry.h"

#include <gtest/gtest.h>

namespace {

// Writes one slot as the key holds it: three numbers zero-filled to at least six characters, then
// the word. Part(12, 3, 0, "Header") gives 000012000003000000Header; a longer number is not cut.
QString Part(int member, int stock, int type, const QString& word)
{
    return QStringLiteral("%1%2%3").arg(member, 6, 10, QLatin1Char('0')).arg(stock, 6, 10, QLatin1Char('0')).arg(type, 6, 10, QLatin1Char('0'))
           + word;
}

struct KeyCase {
    const char* name;
    std::vector<MemberKeySlot> parts;
    QString key;
};

} // namespace

TEST(MemberKey, BuildsTheTeamKey)
{
    // Slots sort by member, stock type, stock id, then position, but are written as member, stock
    // id, type, position. The first key is spelled out in full, so the format is not checked
    // through Part alone.
    const KeyCase cases[] = {
        {"team of 12 as header, 7 as heeler",
         {{12, 3, 0, "Header"}, {7, 0, 0, "Heeler"}},
         "000007000000000000Heeler000012000003000000Header"},
        {"the same team with its parts swapped", {{7, 0, 0, "Heeler"}, {12, 3, 0, "Header"}},
         Part(7, 0, 0, "Heeler") + Part(12, 3, 0, "Header")},
        {"all open", {{}, {}}, Part(0, 0, 0, "None") + Part(0, 0, 0, "None")},
        {"empty position reads None, open slot sorts first", {{5, 2, 1, ""}, {0, 0, 0, ""}},
         Part(0, 0, 0, "None") + Part(5, 2, 1, "None")},
        {"stock type sorts before stock id, but stock id is written first", {{5, 1, 1, "A"}, {5, 9, 0, "A"}},
         Part(5, 9, 0, "A") + Part(5, 1, 1, "A")},
        {"position breaks ties without regard to case", {{5, 1, 0, "heeler"}, {5, 1, 0, "Header"}},
         Part(5, 1, 0, "Header") + Part(5, 1, 0, "heeler")},
        {"ids at and past six digits, and negative ones, keep their full text", {{999999, 1000000, -3, "A"}},
         QStringLiteral("9999991000000-00003A")},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(BuildMemberKey(c.parts), c.key) << c.name;
}

TEST(MemberKey, RegenerateMemberKeyUsesTheSlotsInMemory)
{
    clsEntry entry;
    entry.MemberKey = QStringLiteral("old");
    entry.RegenerateMemberKey(2); // no parts: the key stays
    EXPECT_EQ(entry.MemberKey, QStringLiteral("old"));

    // Asserted, because the lines below use both contestants through pointers.
    ASSERT_TRUE(entry.AddContestant(0));
    ASSERT_TRUE(entry.AddContestant(1));
    entry.Contestants(0)->StoreMemberId(12);
    entry.Contestants(0)->StockId = 3;
    entry.Contestants(0)->Description = QStringLiteral("Header");
    entry.Contestants(1)->StoreMemberId(7);
    entry.Contestants(1)->Description = QStringLiteral("Heeler");
    // Slot 1 holds member 7 and sorts ahead of member 12 in slot 0. Its StockId was not set and is
    // written as 000000.
    entry.RegenerateMemberKey(2);
    EXPECT_EQ(entry.MemberKey, QStringLiteral("000007000000000000Heeler000012000003000000Header"));

    entry.ContCnt = 5; // beyond the parts: the key stays
    entry.MemberKey = QStringLiteral("kept");
    entry.RegenerateMemberKey(2);
    EXPECT_EQ(entry.MemberKey, QStringLiteral("kept"));
}

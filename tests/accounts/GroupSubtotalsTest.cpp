// The grouped walk of the detail lists: where the subtotal, empty and total rows fall, and their sums.
#include "accounts/GroupSubtotals.h"

#include <gtest/gtest.h>

namespace {

// A row as a word: I<item>[*] for an item (* the first of its group), S<cents>, B, T<cents>.
QString Words(const std::vector<GroupSubtotals::Row>& rows)
{
    QStringList words;
    for (const GroupSubtotals::Row& r : rows) {
        switch (r.kind) {
        case GroupSubtotals::Kind::Item: words << QStringLiteral("I%1%2").arg(r.item).arg(r.first ? "*" : ""); break;
        case GroupSubtotals::Kind::Subtotal: words << QStringLiteral("S%1").arg(r.cents); break;
        case GroupSubtotals::Kind::Blank: words << QStringLiteral("B"); break;
        case GroupSubtotals::Kind::Total: words << QStringLiteral("T%1").arg(r.cents); break;
        }
    }
    return words.join(QLatin1Char(' '));
}

TEST(GroupSubtotals, GroupsAreRunsOfEqualKeysEachClosedBySubtotalAndEmptyRow)
{
    const struct {
        std::vector<std::pair<qint64, double>> items; // group, amount
        const char* rows;
    } cases[] = {
        {{}, "S0 B T0"},
        {{{7, 150.0}}, "I0* S15000 B T15000"},
        {{{7, 150.0}, {7, 75.5}, {9, 10.0}}, "I0* I1 S22550 B I2* S1000 B T23550"},
        // A key coming back after another is a group of its own: the caller sorts.
        {{{1, 1.0}, {2, 2.0}, {1, 4.0}}, "I0* S100 B I1* S200 B I2* S400 B T700"},
        // Cents add up exactly where doubles would drift; a negative amount counts against the group.
        {{{3, 0.1}, {3, 0.2}, {3, -0.05}}, "I0* I1 I2 S25 B T25"},
    };
    for (const auto& c : cases) {
        GroupSubtotals walk;
        for (const auto& [group, amount] : c.items) walk.Add(group, amount);
        EXPECT_EQ(Words(walk.Finish()), QString::fromLatin1(c.rows)) << c.rows;
    }
}

} // namespace

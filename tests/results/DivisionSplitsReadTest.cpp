// An event's division splits, read by the ranking and by the results page alike: the page's table
// holds the same splits in the same order, the first twelve, and nothing of another event's.
#include "model/DivisionSplits.h"
#include "model/ModelDb.h"
#include "results/ResultsWriter.h"

#include <gtest/gtest.h>

namespace {

class DivisionSplitsReadTest : public ModelDbTest {};

TEST_F(DivisionSplitsReadTest, TheRankingAndThePageReadTheSameSplits)
{
    const qint64 show = AddShow();
    const struct Case {
        const char* what;
        std::vector<std::pair<int, double>> rows; // division, split, in insert order
        std::vector<double> splits;
    } cases[] = {
        {"in division order", {{3, 9999}, {1, 0.5}, {2, 1.25}}, {0.5, 1.25, 9999}},
        {"one division twice, in the order written", {{1, 0.5}, {2, 2}, {1, 0.75}}, {0.5, 0.75, 2}},
        {"none", {}, {}},
        {"fourteen", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 9999}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 9999}},
    };
    const int other = AddEvent(show, "Other", "4D");
    AddDivisionRow(show, other, 1, 42);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int event = AddEvent(show, c.what, "4D");
        for (const auto& [division, split] : c.rows) AddDivisionRow(show, event, division, split);
        EXPECT_EQ(ReadDivisionSplits(show, event), c.splits);

        ResultsState state;
        state.m_Splits.fill(-1);
        ResultsWriter::ReadSplits(state, show, event, QStringLiteral("4D"));
        EXPECT_EQ(state.m_iDivisions, 4);
        EXPECT_EQ(state.m_Splits[0], 0);
        for (size_t k = 1; k < state.m_Splits.size(); ++k)
            EXPECT_EQ(state.m_Splits[k], k <= c.splits.size() ? c.splits[k - 1] : 0.0) << "slot " << k;
    }
}

} // namespace
